/*
 * Keeps each message window and picture in step with its surface and parameter entry. Insertion
 * and erasure work on three lists at one index. A window or picture holds raw pointers into the
 * other two lists, so those entries are created before it and must keep their addresses while it
 * lives.
 */
#include "game/windows/EVENT_WINDOWS.h"

#include "game/render/surface_list.h"

namespace {

template <class List>
typename List::iterator Nth(List& list, int position) {
  // A position outside the list becomes end(): in a list of 3, both -1 and 3 make an insertion
  // append.
  if (position < 0 || position >= list.count()) return list.end();
  auto it = list.begin();
  std::advance(it, position);
  return it;
}

template <class List, class T>
int Find(const List& list, const T* element) {
  int index = 0;
  for (const T& e : list) {
    // Elements are matched by address, so null or an unlisted pointer gives -1 without being read.
    if (&e == element) return index;
    ++index;
  }
  return -1;
}

}  // namespace

void EVENT_WINDOWS::Clear() {
  // ReleaseSurfaceList needs the elements, so it runs before the lists are emptied.
  ReleaseSurfaceList(MessageSurfaces);
  ReleaseSurfaceList(PictureSurfaces);
  MessageList.clear();
  MessageSurfaces.clear();
  MessageParams.clear();
  PictureList.clear();
  PictureSurfaces.clear();
  PictureParams.clear();
  CurrentMessage = CurrentPicture = -1;
}

void EVENT_WINDOWS::Draw(DD_SURFACE* target, const EVENT_VIEW& view) {
  for (EventPicture& picture : PictureList) picture.Draw(target, view);
  for (MessageWindow& window : MessageList) window.Draw(target, view);
}

MessageWindow& EVENT_WINDOWS::InsertMessage(int position) {
  auto surface = MessageSurfaces.emplace(Nth(MessageSurfaces, position));
  auto param = MessageParams.emplace(Nth(MessageParams, position));
  return *MessageList.emplace(Nth(MessageList, position), &*surface, &*param);
}

EventPicture& EVENT_WINDOWS::InsertPicture(int position) {
  auto surface = PictureSurfaces.emplace(Nth(PictureSurfaces, position));
  auto param = PictureParams.emplace(Nth(PictureParams, position));
  return *PictureList.emplace(Nth(PictureList, position), &*surface, &*param);
}

bool EVENT_WINDOWS::EraseMessage(const MessageWindow* window) {
  int index = IndexOf(window);
  if (index < 0) return false;
  // The surface pointer is read from the window, so the window's own element is erased last.
  RemovePicture(MessageSurfaces, MessageParams, window->m_pSurface);
  MessageList.erase(Nth(MessageList, index));
  return true;
}

bool EVENT_WINDOWS::ErasePicture(const EventPicture* picture) {
  int index = IndexOf(picture);
  if (index < 0) return false;
  RemovePicture(PictureSurfaces, PictureParams, picture->m_pSurface);
  // Windows showing this picture drop their pointer first, or m_pPicture would dangle after the
  // erase.
  for (MessageWindow& window : MessageList)
    if (window.m_pPicture == picture) window.m_pPicture = nullptr;
  PictureList.erase(Nth(PictureList, index));
  return true;
}

MessageWindow* EVENT_WINDOWS::MessageAt(int position) {
  auto it = Nth(MessageList, position);
  return it == MessageList.end() ? nullptr : &*it;
}

EventPicture* EVENT_WINDOWS::PictureAt(int position) {
  auto it = Nth(PictureList, position);
  return it == PictureList.end() ? nullptr : &*it;
}

int EVENT_WINDOWS::IndexOf(const MessageWindow* window) const { return Find(MessageList, window); }

int EVENT_WINDOWS::IndexOf(const EventPicture* picture) const { return Find(PictureList, picture); }
