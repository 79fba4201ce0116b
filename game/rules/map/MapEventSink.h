#pragma once
// Where the map rules fire trigger timings: the map scene runs the matching event pages and
// answers whether an event took over (set an outcome or changed the phase). Tests put a recorder
// in its place.

class cChara;

class MapEventSink {
 public:
  virtual ~MapEventSink() = default;
  // Fires trigger timing `timing` (0..22) with `unit` as the firing unit (or null); non-zero when
  // an event took over.
  virtual int FireEvent(cChara* unit, int timing) = 0;
};
