#pragma once
// What the screens show on purpose that the real-window checker would
// otherwise tell as a fault: pieces meant to reach past the edge, controls
// the design stacks over others, tips parked out of sight.
#include "screen_check.h"

namespace programtest {

inline constexpr DesignCase kScreenDesign[] = {
    // The frame pieces and the title picture run past the window's edge:
    // the edge clips them.
    {"Image5(*)", "outside", "", "frame piece"},
    {"Image8(*)", "outside", "", "frame piece"},
    {"Image9(*)", "outside", "", "frame piece"},
    {"Image14(*)", "outside", "", "frame piece"},
    {"FaceImage(*)", "outside", "", "title picture"},
    // The header band is the ground the title buttons stand on.
    {"FaceImage(*)", "covered", "*Command", "title buttons on the band"},
    // The active tab's marker lies under the tab's caption.
    {"IconImage(16)", "covered", "Label1(*)", "tab caption over its marker"},
    // The masking drill's text boxes lie over their labels, with the same text.
    {"EnglishTextLabel(*)", "covered", "Text2(*)", "text box over its label"},
    // Sentence recall with the Chinese shown: "重置" stands on "中文" and covers it.
    {"ClickWordModeCommand(3)", "covered", "WordRestCommand", "reset over the Chinese button"},
    // At the first key word the link screen's stand-in "上一词" covers the
    // disabled one and takes its click.
    {"VoiceModeCommand(1)", "covered", "Command7(4)", "first-word stand-in"},
    // Word-order dictation's answer box lies over the blank typed into it.
    {"WriteWordLabel(*)", "covered", "WriteWordText", "answer box over its blank"},
    // Free spelling's display lies over the label that measures it.
    {"WriteSenEnglishLabel", "covered", "RichTextBox2", "display over its measure"},
    // At the last sentence each screen's lesson-end button covers its
    // disabled next-sentence button.
    {"SenNextCommand", "covered", "SenBegainCommand", "lesson end over next"},
    {"WordNextCommand", "covered", "WordBegainCommand", "lesson end over next"},
    {"WriteSenNextCommand", "covered", "WriteModeCommand(3)", "lesson end over next"},
    {"WriteCommand(2)", "covered", "WriteCommand(0)", "lesson end over next"},
    {"OrderModeCommand(2)", "covered", "OrderModeCommand(0)", "lesson end over next"},
    {"BackModeCommand(2)", "covered", "BackModeCommand(0)", "lesson end over next"},
    // The lesson-end tips are parked off the window while the lesson end
    // returns to the first sentence.
    {"Picture7(17)", "outside", "", "LastSenTip parked"},
    {"Label1(127)", "outside", "", "LastSenTip's text"},
    {"Label1(128)", "outside", "", "LastSenTip's link"},
    {"Picture7(15)", "outside", "", "VideoLessonEndTip parked"},
    {"Label1(131)", "outside", "", "VideoLessonEndTip's text"},
    // A finished word-order sentence: the look-alike covers the disabled
    // fill button.
    {"WriteCommand(5)", "covered", "WriteCommand(4)", "look-alike over fill"},
    // A plain scroll bar's bottom piece lies over its long piece.
    {"IconImage(12)", "covered", "IconImage(11)", "plain bar's bottom piece"},
    {"IconImage(9)", "covered", "IconImage(10)", "plain bar's bottom piece"},
    // The mini window's English box lies over its label, with the same text.
    {"MiniEnglishTextLabel", "covered", "Text3", "text box over its label"},
    // The cloze's box holds the typed word whole at the blank's place, its
    // frame round the word: the frame lies over the mark right after it.
    {"CurrentWordSenLabel(*)", "covered", "CurrentWordWriteText", "typing box's frame round the blank's word"},
    // Panels that open over a screen's text on purpose: the note panel under
    // its sentence, the notebook notice, the hint popup under its word, the
    // first-word notices over the stand-in "上一词".
    {"*", "covered", "Picture7(22)", "note panel"},
    {"*", "covered", "AllNoteText", "note panel's box"},
    {"*", "covered", "Picture7(23)", "notebook notice"},
    {"*", "covered", "WordCuePicture", "hint popup"},
    {"*", "covered", "Picture7(19)", "first-word notice of the word-sentence link"},
    {"*", "covered", "Picture7(28)", "first-word notice of the cloze"},
    // The first-sentence notice shows on the "上一句" that was pressed, as
    // the first-word notices on theirs.
    {"*", "covered", "Picture7(29)", "first-sentence notice on its button"},
    // The sentence-timing panel and the engine panel float over the screen
    // they were opened on.
    {"*", "covered", "Picture7(20)", "sentence-timing panel"},
    {"*", "covered", "Picture7(12)", "engine panel"},
    // The video player's window is kept over the video screen's picture.
    {"VideoModePicture", "covered", "VoiceForm", "player window over its place"},
    {"Picture8", "covered", "VoiceForm", "player window over its place"},
    // In a test word-order dictation's "提示" stands over "删除" and "重置"
    // over both "填写".
    {"WriteCommand(6)", "covered", "WriteCommand(7)", "test bar"},
    {"WriteCommand(4)", "covered", "WriteCommand(8)", "test bar"},
    {"WriteCommand(5)", "covered", "WriteCommand(8)", "test bar"},
    // In a test reverse dictation's progress box takes the sentence
    // counter's place.
    {"Label1(83)", "covered", "Picture7(27)", "progress box over the counter"},
    // The cloze's filled word shows in its label over the answer box.
    {"CurrentWordWriteText", "covered", "CurrentWordSenLabel(*)", "filled word over its box"},
    // The English subtitles switched off: their line is closed to no height.
    {"VideoWordLabel(*)", "clipped", "*", "English subtitles off"},
    // The word-sentence link's held-back meaning and Chinese are faint
    // blocks, not text.
    {"Label1(144)", "empty", "*", "held-back meaning"},
    {"Label1(151)", "empty", "*", "held-back Chinese"},
    // The word card opens at the pointer, over what lies there.
    {"*", "covered", "WordPicture", "word card"},
    // The mini window's word tooltip opens at the pointer, over the mini
    // window.
    {"*", "covered", "Form3", "word tooltip"},
    // The results panel opens over the screen.
    {"*", "covered", "ResultsPicture", "results panel"},
    // The results panel's course page lies over its lesson page.
    {"Label1(3[012])", "covered", "BookResultsPage", "course page over the lesson page"},
    {"ResultsSetCommand([14])", "covered", "*", "course page over the lesson page"},
    // The masking drill covers a row's Chinese with its text label.
    {"ChinesePointLabel(*)", "covered", "ChineseTextLabel(*)", "masking drill's cover"},
    // The title band's pieces are the window's drag area, pictures or not.
    {"FaceImage(*)", "blank", "", "title band"},
};

}  // namespace programtest
