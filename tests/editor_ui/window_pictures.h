#pragma once
// Checks on a picture of a window for the screenshot tests: text drawn where a control stands and
// cells drawn in an area, so that a window that lost its texts, drew nothing or put a control
// elsewhere fails, not only one whose picture was not written.

#include "platform/core/win_types.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <string>

class QWidget;

// Pixels darker than grey 96 (text, not the light faces of controls) inside `area`.
int DarkPixels(const QImage& picture, const QRect& area);
// Different colours inside `area`.
int DistinctColours(const QImage& picture, const QRect& area);
// Where `control` stands in a picture grabbed from `window`'s widget; empty when the control
// is not a visible part of the window.
QRect PlaceIn(HWND window, HWND control);
// Grabs `window` and saves the picture as test_output/<name> in the build tree.
QImage SaveWindowPicture(HWND window, const std::string& name);
// The same for a widget of Qt's own (a popup menu).
QImage SaveWidgetPicture(QWidget* widget, const std::string& name);
// The picture of `window` shows text inside `control`: more than a few dark pixels inside its
// place, its border left out.
testing::AssertionResult ShowsTextIn(const QImage& picture, HWND window, HWND control);
// Expects the picture of `window` to show the text of every visible, enabled line edit of the
// window that holds one (spin boxes' too) inside that edit's place; answers how many it checked.
int ExpectEditTextsShown(const QImage& picture, HWND window);
