#pragma once
// A map cell: column x and row y, written in lists as two 32-bit integers, x first.

struct MapPos {
  int x = 0;
  int y = 0;

  MapPos() = default;
  MapPos(int column, int row) : x(column), y(row) {}
  bool operator==(const MapPos& other) const { return x == other.x && y == other.y; }
  bool operator!=(const MapPos& other) const { return !(*this == other); }
};
