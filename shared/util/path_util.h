#pragma once
// Path utilities on the programs' paths (CP932, '\' separators). Every scan steps over
// double-byte characters, whose second byte may be 0x5C, so that such a byte is never taken for
// a separator. Paths of any length work.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

// Makes an absolute path relative to the current directory; a relative path stays. Answers 0
// when no relative path exists (the path is then unchanged).
int MakeRelativePath(std::string& path);
inline int MakeRelativePathStr(std::string& path) { return MakeRelativePath(path); }

// Makes a relative path absolute against the current directory ("Z:\..." form).
int MakeAbsolutePath(std::string& path);

// Keeps only the text after the last real separator (the last character is never taken for
// one); a path shorter than 2 characters or without separator is unchanged.
void StripPath(std::string& path);
inline void StripPathStr(std::string& path) { StripPath(path); }

// Removes the file name and keeps the folder with its closing separator; a path without
// separator becomes empty.
void StripFileName(std::string& path);

// Copies `source` to `destination`, replacing what follows its last "." by `extension` (the "."
// stays) or, with null, cutting the text at the last ".". Answers 1 when the source has a ".".
int ChangeExtension(std::string& destination, const std::string& source, const char* extension);
// Copies the text after the last "."; 0 when there is none.
int GetExtension(std::string& destination, const std::string& path);
bool IsExtension(const std::string& path, const char* extension);
int RemoveExtension(std::string& path);
inline int RemoveExtensionStr(std::string& path) { return RemoveExtension(path); }

// Appends "folder\name" for every entry of `folder` matching "*.<extension>"; 1 when anything
// matched. The list is not emptied first.
int EnumFiles(VECTOR_CLASS<std::string>& list, const std::string& folder, const std::string& extension);
