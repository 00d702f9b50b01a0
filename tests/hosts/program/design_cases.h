#pragma once
// What the screens show on purpose that the real-window checker would
// otherwise tell as a fault: pieces meant to reach past the edge, controls
// the design stacks over others, tips parked out of sight. Each case is
// named by what it is, with the program's own name for the controls where it
// has one, and says the state in which it holds; the globs after them are
// the controls as the checker names them in its reports.
#include "screen_check.h"

namespace programtest {

inline constexpr DesignCase kScreenDesign[] = {
    // The frame pieces and the title picture run past the window's edge:
    // the edge clips them.
    {"frame piece, left", "always", "Image5(*)", "outside", ""},
    {"frame piece, top", "always", "Image8(*)", "outside", ""},
    {"frame piece, right", "always", "Image9(*)", "outside", ""},
    {"frame piece, bottom", "always", "Image14(*)", "outside", ""},
    {"title picture", "always", "FaceImage(*)", "outside", ""},
    // The header band is the ground the title buttons stand on.
    {"title buttons on the title band", "always", "FaceImage(*)", "covered", "*Command"},
    // The title band's pieces are the window's drag area, pictures or not.
    {"title band as drag area", "always", "FaceImage(*)", "blank", ""},
    // Click areas with no picture of their own, over what the learner sees.
    {"tabs (TabImage): click areas over the tab strip, seen by their captions and the active tab's band", "always",
     "TabImage(*)", "blank", ""},
    {"hint rows' click areas (WordCueImage) over the rows' captions", "a hint asked for", "WordCueImage(*)", "blank",
     ""},
    {"mini window's drag strip (Image15), empty and transparent over its title picture", "the mini window", "Image15",
     "blank", ""},
    {"word card's title bar (WordPictureBar): the word menu's click area behind the first row, on the card's own "
     "plain face", "a word clicked for its card", "IconImage(25)", "blank", ""},
    // Pictures the sample library leaves to the window's own face.
    {"strip tiles (Image6) between the course tree and the screens: the window's grey, as the title band's pieces",
     "always", "Image6(*)", "blank", ""},
    {"progress box's image (ProgressImage): no size and no picture; the bar is ProgressPicture with its fill",
     "a dictation test", "ProgressImage", "blank", ""},
    {"sentence study's note check (SenNoteCheckImage): no behaviour, no size and no picture; the note box stands "
     "for it", "sentence study", "SenNoteCheckImage", "blank", ""},
    {"video's Chinese subtitle strip (Picture3) closed to its thin band", "the video screen, Chinese subtitles off",
     "Picture3", "blank", ""},
    {"active tab's marker (ActiveTabImage) under the tab's caption", "always", "IconImage(16)", "covered",
     "Label1(*)"},
    {"masking drill's text box over its label", "on the masking drill", "EnglishTextLabel(*)", "covered",
     "Text2(*)"},
    {"masking drill's cover over a row's Chinese", "on the masking drill, a row covered", "ChinesePointLabel(*)",
     "covered", "ChineseTextLabel(*)"},
    {"recall's \"重置\" over its \"中文\"", "sentence recall with the Chinese shown", "ClickWordModeCommand(3)",
     "covered", "WordRestCommand"},
    {"link screen's stand-in \"上一词\" over the disabled one", "the word-sentence link at its first key word",
     "VoiceModeCommand(1)", "covered", "Command7(4)"},
    {"word order's answer box over its blank", "word-order dictation, a blank being typed", "WriteWordLabel(*)",
     "covered", "WriteWordText"},
    {"free spelling's display over the label that measures it", "free spelling", "WriteSenEnglishLabel", "covered",
     "RichTextBox2"},
    // Each screen's lesson-end button covers its disabled next-sentence
    // button.
    {"sentence study's lesson end over next", "at the lesson's last sentence", "SenNextCommand", "covered",
     "SenBegainCommand"},
    {"the link screen's lesson end over next", "at the lesson's last sentence", "WordNextCommand", "covered",
     "WordBegainCommand"},
    {"free spelling's lesson end over next", "at the lesson's last sentence", "WriteSenNextCommand", "covered",
     "WriteModeCommand(3)"},
    {"word order's lesson end over next", "at the lesson's last sentence", "WriteCommand(2)", "covered",
     "WriteCommand(0)"},
    {"ordering's lesson end over next", "at the lesson's last sentence", "OrderModeCommand(2)", "covered",
     "OrderModeCommand(0)"},
    {"reverse dictation's lesson end over next", "at the lesson's last sentence", "BackModeCommand(2)", "covered",
     "BackModeCommand(0)"},
    // At the lesson's last key word each word screen's first-word button
    // covers its disabled next-word button.
    {"the cloze's first word over next", "at the lesson's last key word", "Command1", "covered", "Command6"},
    {"the link screen's first word over next", "at the lesson's last key word", "VoiceModeCommand(2)", "covered",
     "VoiceModeCommand(0)"},
    // The lesson-end tips are parked off the window while the lesson end
    // returns to the first sentence.
    {"LastSenTip parked", "the lesson end going back to the first sentence", "Picture7(17)", "outside", ""},
    {"LastSenTip's text LastSenLink parked", "the lesson end going back to the first sentence", "Label1(127)",
     "outside", ""},
    {"LastSenTip's link LastSenHereLink parked", "the lesson end going back to the first sentence", "Label1(128)",
     "outside", ""},
    {"VideoLessonEndTip parked", "the video lesson's end going back to its first sentence", "Picture7(15)",
     "outside", ""},
    {"VideoLessonEndTip's text parked", "the video lesson's end going back to its first sentence", "Label1(131)",
     "outside", ""},
    {"word order's look-alike over its disabled fill button", "a word-order sentence finished", "WriteCommand(5)",
     "covered", "WriteCommand(4)"},
    {"plain scroll bar's bottom piece over its long piece", "a text too long for its page", "IconImage(12)",
     "covered", "IconImage(11)"},
    {"plain scroll bar's bottom piece over its long piece", "a text too long for its page", "IconImage(9)",
     "covered", "IconImage(10)"},
    {"mini window's English box over its label", "the mini window", "MiniEnglishTextLabel", "covered", "Text3"},
    // The cloze's box holds the typed word whole at the blank's place, its
    // frame round the word: the frame lies over the mark right after it.
    {"cloze typing box's frame round the blank's word", "the cloze, a word being typed", "CurrentWordSenLabel(*)",
     "covered", "CurrentWordWriteText"},
    {"cloze's filled word over its box", "the cloze, a word filled", "CurrentWordWriteText", "covered",
     "CurrentWordSenLabel(*)"},
    // Panels that open over a screen's text on purpose.
    {"NotePanel under its sentence", "a note open", "*", "covered", "Picture7(22)"},
    {"NotePanel's box", "a note open", "*", "covered", "AllNoteText"},
    {"NoteImportPanel", "a sentence just put in the notebook", "*", "covered", "Picture7(23)"},
    {"WordCuePicture under its word", "a hint asked for", "*", "covered", "WordCuePicture"},
    {"first-word notice of the word-sentence link over its \"上一词\"",
     "\"上一词\" pressed at the link screen's first key word", "*", "covered", "Picture7(19)"},
    {"first-word notice of the cloze over its \"上一词\"", "\"上一词\" pressed at the cloze's first word", "*",
     "covered", "Picture7(28)"},
    {"FirstSenNotice on its \"上一句\"", "\"上一句\" pressed at the first sentence", "*", "covered", "Picture7(29)"},
    {"SenTimePanel over its screen", "语音调节 open", "*", "covered", "Picture7(20)"},
    {"EngineChoicePanel over its screen", "选择发音引擎 open", "*", "covered", "Picture7(12)"},
    {"video player window over its place", "a video lesson on the video screen", "VideoModePicture", "covered",
     "VoiceForm"},
    {"video player window over its place", "a video lesson on the video screen", "Picture8", "covered",
     "VoiceForm"},
    // In a test word-order dictation's "提示" stands over "删除" and "重置"
    // over both "填写".
    {"word order's test bar: \"提示\" over \"删除\"", "word-order dictation in a test", "WriteCommand(6)", "covered",
     "WriteCommand(7)"},
    {"word order's test bar: \"重置\" over \"填写\"", "word-order dictation in a test", "WriteCommand(4)", "covered",
     "WriteCommand(8)"},
    {"word order's test bar: \"重置\" over the look-alike \"填写\"", "word-order dictation in a test",
     "WriteCommand(5)", "covered", "WriteCommand(8)"},
    {"reverse dictation's progress box over the sentence counter", "reverse dictation in a test", "Label1(83)",
     "covered", "Picture7(27)"},
    {"English subtitles closed to no height", "the video screen, English subtitles off", "VideoWordLabel(*)",
     "clipped", "*"},
    // The word-sentence link's held-back meaning and Chinese are faint
    // blocks, not text.
    {"RecordMeaningLabel held back", "the word-sentence link, the meaning not yet shown", "Label1(144)", "empty",
     "*"},
    {"RecordChineseMask held back", "the word-sentence link, the Chinese not yet shown", "Label1(151)", "empty",
     "*"},
    {"word card at the pointer", "a word clicked for its card", "*", "covered", "WordPicture"},
    {"mini window's word tooltip at the pointer", "the pointer on a word of the mini window", "*", "covered",
     "Form3"},
    {"ResultsPicture over the screen", "查看听写成绩 open", "*", "covered", "ResultsPicture"},
    {"BookResultsPage over the lesson page", "the results turned to the course's page", "Label1(3[012])", "covered",
     "BookResultsPage"},
    {"BookResultsPage over the lesson page's buttons", "the results turned to the course's page",
     "ResultsSetCommand([14])", "covered", "*"},
};

}  // namespace programtest
