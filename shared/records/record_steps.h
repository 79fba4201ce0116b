#pragma once
// Member steps of the unit and skill records that the record base does not offer: a one-byte
// unsigned member, a list of int lists, and scratch fields read from older files and dropped.

#include "shared/files/cSerial.h"

// One unsigned byte (stored as the char step stores it).
BOOL ExchangeByte(int mode, BYTE& member, const BYTE* other, HANDLE file);

// A list of int lists: a 32-bit count, then each inner list in the int-list form.
BOOL ExchangeIntLists(int mode, VECTOR_CLASS<VECTOR_CLASS<int>>& list,
                      const VECTOR_CLASS<VECTOR_CLASS<int>>* other, HANDLE file);

// Reads `count` ints of an older layout and drops them (only ever called while reading).
void SkipInts(int mode, int count, HANDLE file);
// Reads one string of an older layout and drops it.
void SkipString(int mode, HANDLE file);
