#pragma once
// The texts of the sample library: a few lessons of our own for one course of
// each media kind and one course shown as paragraphs.
//
// English markup, read by the record builder: "+word" marks a key word,
// "word|head" gives the dictionary form where it is not simply the word in
// lower case (irregular forms are also found in SampleHeadWords), and a
// sentence that begins with "@" is a key sentence.
#include <map>
#include <string>
#include <vector>

namespace sample {

struct Sentence {
  std::string english;
  std::string chinese;
};

struct Lesson {
  int number;            // lesson number within the course
  std::string title;     // the lesson's title in the course list
  bool dialogue;         // read by two voices in turn
  std::vector<Sentence> sentences;
};

struct Course {
  int row;  // row of the built-in course table
  std::vector<Lesson> lessons;
};

const std::vector<Course>& SampleCourses();

// Dictionary forms of the inflected words of the texts (lower case keys).
const std::map<std::string, std::string>& SampleHeadWords();

}  // namespace sample
