// The meaning edited on the word card: written into every entry that reads
// as the card shows it and saved whole; an edit that matches nothing, or
// that the disk refuses, loses nothing.
#include <filesystem>

#include "words_fixture.h"

namespace words::testing {
namespace {

class MeaningEditTest : public WordsFixture {
 protected:
  // The learner clicks the meaning, types, and leaves the box.
  void Edit(const Str& typed) {
    card().WordPicture.setVisible(true);
    host.click(card().WordChineseTextLabel);
    ASSERT_TRUE(card().Text4.Visible());
    card().Text4.setText(typed);
    card().Text4.RaiseLostFocus();
  }
  Str Saved() { return ReadData(kDict); }
};

TEST_F(MeaningEditTest, TheEditorOpensOverTheMeaningWithItsTextSelected) {
  Dict(u"$book[bʊk]n. 书$");
  Look(u"book");
  card().WordPicture.setVisible(true);
  host.click(card().WordChineseTextLabel);
  EXPECT_TRUE(card().Text4.Visible());
  EXPECT_FALSE(card().WordChineseTextLabel.Visible());
  EXPECT_EQ(card().Text4.SelStart(), 0);
  EXPECT_EQ(card().Text4.SelLength(), 4);
}

TEST_F(MeaningEditTest, RoundTripThroughTheFile) {
  Dict(u"$book[bʊk]n. 书$books[bʊks]旧$");
  Look(u"books");
  Look(u"book");
  Edit(u"n. 书；书籍");
  EXPECT_EQ(Saved(), u"$book[bʊk]n. 书；书籍$books[bʊks]旧$");
  EXPECT_FALSE(card().Text4.Visible());
  EXPECT_TRUE(card().WordChineseTextLabel.Visible());
  EXPECT_EQ(Meaning(), u"n. 书；书籍");
  // The same word again is skipped and keeps the edit; another word, then
  // this one, reads the edited text.
  Look(u"book");
  EXPECT_EQ(Meaning(), u"n. 书；书籍");
  Look(u"books");
  Look(u"book");
  EXPECT_EQ(Meaning(), u"n. 书；书籍");
  // A second run of the program reads the saved file.
  w->DictText.setDocument(platform::sys::ReadFileBytes(kDict));
  look().LastLookupWord.clear();
  Look(u"book");
  EXPECT_EQ(Meaning(), u"n. 书；书籍");
  EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(MeaningEditTest, EveryEntryEqualToTheShownOneChangesNeighboursIncluded) {
  Dict(u"$go[gəʊ]v. 去$go[gəʊ]v. 去$go[gəʊ]别的$go[gəʊ]v. 去");
  Look(u"go");
  Edit(u"v. 走");
  EXPECT_EQ(Saved(), u"$go[gəʊ]v. 走$go[gəʊ]v. 走$go[gəʊ]别的$go[gəʊ]v. 走");
}

TEST_F(MeaningEditTest, TheFilesMarksNeverEnterAMeaning) {
  Dict(u"$book[bʊk]n. 书$pen[pen]n. 笔$");
  Look(u"book");
  Edit(u"n. 书$pen[x]y");
  EXPECT_EQ(Saved(), u"$book[bʊk]n. 书penxy$pen[pen]n. 笔$");
  EXPECT_EQ(Meaning(), u"n. 书penxy");
  Look(u"pen");
  EXPECT_EQ(Meaning(), u"n. 笔");
}

TEST_F(MeaningEditTest, AnEditThatMatchesNoEntryWritesNothing) {
  Dict(u"$book[bʊk]n. 书$");
  const auto before = std::filesystem::last_write_time(platform::sys::ResolvePath(kDict));
  const std::string bytes = platform::sys::ReadFileBytes(kDict);
  Look(u"table");  // a miss: the card shows "<没找到!>"
  Edit(u"桌子");
  EXPECT_EQ(platform::sys::ReadFileBytes(kDict), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(platform::sys::ResolvePath(kDict)), before);
  EXPECT_EQ(Meaning(), u"<没找到!>");
  EXPECT_TRUE(card().WordChineseTextLabel.Visible());
  EXPECT_FALSE(card().Text4.Visible());
  EXPECT_EQ(card().Text4.Text(), u"<没找到!>");
  // An unchanged meaning is no edit either.
  Look(u"book");
  Edit(u"n. 书");
  EXPECT_EQ(platform::sys::ReadFileBytes(kDict), bytes);
}

TEST_F(MeaningEditTest, AFailedSaveKeepsTheOldFileAndTheEditInMemoryAndIsToldEachTime) {
  // The dictionary's place is taken by a folder: every save fails.
  const Str text = u"$book[bʊk]n. 书$";
  w->DictText.setDocument(platform::richtext::TextToDocument(text));
  std::filesystem::create_directories(platform::sys::ResolvePath(kDict));
  Look(u"book");
  Edit(u"n. 书本");
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_TRUE(std::filesystem::is_directory(platform::sys::ResolvePath(kDict)));
  EXPECT_EQ(Meaning(), u"n. 书本");
  Look(u"pen");
  Look(u"book");
  EXPECT_EQ(Meaning(), u"n. 书本");
  // The learner edits by hand, and so hears of each edit that is not saved.
  Edit(u"n. 书本；书");
  ASSERT_EQ(host.messageBoxes.size(), 2u);
  EXPECT_EQ(host.messageBoxes[1].text, host.messageBoxes[0].text);
  EXPECT_EQ(Meaning(), u"n. 书本；书");
}

}  // namespace
}  // namespace words::testing
