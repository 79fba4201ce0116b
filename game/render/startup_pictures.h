#pragma once
// The pictures the Game loads at start-up, with those made from them: the window skin in the
// system's tint, the dimmed map characters and, once the character sheets are there, whatever
// the caller makes from them (the class textures).
//
// The title shows only a few of them (the window skin, the symbols, the cursor). The start loads
// those, checks that every other required file is there and reads as a picture, and leaves the
// rest decoding on worker threads: the title's first frame waits for none of them. The game
// thread makes their textures between the title's frames, in the list's order, and all that are
// left before any other scene runs. A required picture that fails there is reported with the
// loader's box as at the start.

#include "game/render/DD_SURFACE.h"

#include <functional>

// Starts decoding the files of the title's pictures (those BeginStartupPictures loads and the
// title's own two) on two worker threads, before the records are read and the window is made:
// their loads then take them decoded. Unkeyed, since the colour key comes with the records; the
// texture loader keys them. A file missing or damaged here is loaded, and reported, as usual.
// Ended when the title has loaded its own pictures, when BeginStartupPictures fails, or by
// AbandonStartupPictures.
void PrefetchTitlePictures();
// Loads the title's pictures into `images` (the array given to DDInit), tinting the window skin,
// and checks the files of the others, which the first Continue or Finish starts decoding on
// `decodeWorkers` threads (0: one per core). `allMade` is called once every picture is made, on
// the thread that makes the last. False, after the loader's box, when a required picture fails;
// nothing is pending then.
bool BeginStartupPictures(DD_SURFACE* images, int windowHue, int windowValue, int windowAlpha,
                          unsigned decodeWorkers = 0, std::function<void()> allMade = nullptr);
// True from a successful BeginStartupPictures until every picture is made (or abandoned).
bool StartupPicturesPending();
// Makes, without waiting, the pictures whose files are decoded, in order, up to the first that is
// not or until `budgetMs` have passed (at least one is made when its file is ready). False, after
// the loader's box, when a required one fails; nothing is left pending then.
bool ContinueStartupPictures(int budgetMs);
// Makes every picture left, waiting for their decoding. False as above.
bool FinishStartupPictures();
// Ends the decoding and leaves the pictures not made yet without texture (shut-down).
void AbandonStartupPictures();

// All of them at once, in the list's order: Begin, then Finish.
bool LoadStartupPictures(DD_SURFACE* images, int windowHue, int windowValue, int windowAlpha);
