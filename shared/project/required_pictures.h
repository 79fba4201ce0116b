#pragma once
// The picture files a program cannot start or play without, as both programs' image tables name
// them ("image\\MapChip.*": the PNG file, else the BMP file), and the character sheet a class's
// graphic number is drawn from. The project check reports what the tables would refuse; tests
// hold each program's table to this list.

#include <string>
#include <vector>

struct RequiredPicture {
  const char* file;  // program path; ".*" for PNG, else BMP
  bool editor;       // the Editor refuses the project without it
  bool game;         // the Game stops at its error box without it
};

const std::vector<RequiredPicture>& RequiredPictures();

// The file a picture name is read from: for ".*" the PNG file when it is there, else the BMP
// file; any other name as it is.
std::string PictureFileOf(const std::string& name);

constexpr int kCharacterSheets = 8;
constexpr int kGraphicsPerSheet = 20;

// The character sheet (0 to 7) that a class's graphic number is drawn from; -1 for a number that
// names none.
int CharacterSheetOf(int graphic);
// "image\\Character<sheet + 1>.*".
std::string CharacterSheetFile(int sheet);
