/*
 * Builds a _NET_ACTIVE_WINDOW client message for a top-level widget and sends it to the root
 * window, where the window manager listens. The atom and the root are fetched from the X server
 * first, each with a blocking round trip, and a failure of either ends the request silently.
 */
#include "platform/ui/user_activation.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t ActiveWindowAtom(xcb_connection_t* connection) {
  // Kept after the first success; a failed reply leaves it at none, so the next call asks again.
  static xcb_atom_t atom = XCB_ATOM_NONE;
  if (atom != XCB_ATOM_NONE) return atom;
  const char name[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
  if (reply) atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  xcb_window_t root = reply ? reply->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
  std::free(reply);
  return root;
}

}  // namespace

void RequestActivationAsUserAction(QWidget* window) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  // Without a windowHandle the widget has no native window yet, and winId() would create one as a
  // side effect.
  if (!connection || !window || !window->isWindow() || !window->windowHandle()) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t atom = ActiveWindowAtom(connection);
  const xcb_window_t root = RootOf(connection, id);
  if (atom == XCB_ATOM_NONE || root == XCB_WINDOW_NONE) return;
  xcb_client_message_event_t message;
  std::memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  // Selects the data32 view of the payload.
  message.format = 32;
  message.window = id;
  message.type = atom;
  message.data.data32[0] = 2;  // source: a direct action of the person
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  // xcb only queues the event; flushing sends it now.
  xcb_flush(connection);
}
