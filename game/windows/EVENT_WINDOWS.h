#pragma once
// The message windows and event pictures of the stage map: the two lists with their parallel
// lists of surfaces and surface parameters (same order), and the positions that the running
// message or picture action shows. The map scene owns one; the event actions add and remove
// windows and pictures, the map frame draws them (pictures first).

#include "game/render/DD_SURFACE.h"
#include "game/windows/EventPicture.h"
#include "game/windows/MessageWindow.h"
#include "shared/containers/LIST_CLASS.h"

class cEventAct;
class MessageTextSource;

// What the message and picture actions need of the scene that runs them (the map scene, on the
// event thread).
class EventWindowHost {
 public:
  virtual ~EventWindowHost() = default;
  // The party's variables and keyword values for the control codes.
  virtual const MessageTextSource& TextSource() const = 0;
  // The map view of this frame (its text source is TextSource()).
  virtual EVENT_VIEW View() const = 0;
  // The decide key was newly pressed in this frame.
  virtual bool DecidePressed() const = 0;
  // Draws one frame of the map, the event windows included.
  virtual void DrawMapFrame() = 0;
  // Hands a work item to the game thread; (1, 13, 0) plays the system sound "メッセージ進行".
  virtual void PostWorkItem(int kind, int value, int extra) = 0;
};

class EVENT_WINDOWS {
 public:
  EVENT_WINDOWS() = default;
  EVENT_WINDOWS(const EVENT_WINDOWS&) = delete;
  EVENT_WINDOWS& operator=(const EVENT_WINDOWS&) = delete;
  ~EVENT_WINDOWS() { Clear(); }

  // Releases every surface and empties the lists (the end of the stage).
  void Clear();
  // One frame: every picture in list order, then every message window.
  void Draw(DD_SURFACE* target, const EVENT_VIEW& view);

  // A new element with its surface and parameter entry, inserted before `position` (the end
  // when position is outside the list).
  MessageWindow& InsertMessage(int position);
  EventPicture& InsertPicture(int position);
  // Releases the element's surface and erases the element and its entries; false when it is not
  // in the list.
  bool EraseMessage(const MessageWindow* window);
  bool ErasePicture(const EventPicture* picture);
  // The element at a position, or null.
  MessageWindow* MessageAt(int position);
  EventPicture* PictureAt(int position);
  int IndexOf(const MessageWindow* window) const;
  int IndexOf(const EventPicture* picture) const;

  LIST_CLASS<MessageWindow> MessageList;
  LIST_CLASS<DD_SURFACE> MessageSurfaces;
  LIST_CLASS<IMAGE_ENTRY> MessageParams;
  LIST_CLASS<EventPicture> PictureList;
  LIST_CLASS<DD_SURFACE> PictureSurfaces;
  LIST_CLASS<IMAGE_ENTRY> PictureParams;
  int CurrentMessage = -1;
  int CurrentPicture = -1;
};

// The message action (kind 1). BeginMessage is its first step: 0 when there is nothing to show
// (an erase by ID, or no ID found to erase). ActMessage runs once per frame: non-zero ends the
// action; `actionStep` keeps its progress (0 at the start).
int BeginMessage(EVENT_WINDOWS& windows, const cEventAct& act, EventWindowHost& host);
int ActMessage(EVENT_WINDOWS& windows, const cEventAct& act, int& actionStep,
               EventWindowHost& host);

// The picture action (kind 2), in the same form.
int BeginPicture(EVENT_WINDOWS& windows, const cEventAct& act, EventWindowHost& host);
int ActPicture(EVENT_WINDOWS& windows, const cEventAct& act, int& actionStep,
               EventWindowHost& host);
