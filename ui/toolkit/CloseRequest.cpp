/*
 * Tells whether a raw native event is the window system's request to close a window.
 * isCloseRequest picks the check by Qt's native event type name: on builds with the xcb option, an
 * X11 WM_PROTOCOLS client message naming WM_DELETE_WINDOW; on Windows, WM_CLOSE. Anything else,
 * and a null message, gives false.
 */
#include "ui/toolkit/CloseRequest.h"

#include <QGuiApplication>

#if defined(ADDCHAIN_XCB) && QT_CONFIG(xcb)
#define CLOSE_REQUEST_XCB 1
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

#if defined(CLOSE_REQUEST_XCB)
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    // only_if_exists is 0, so the server creates the atom if it lacks it. The reply blocks, is
    // null on error (giving XCB_ATOM_NONE) and is malloc'd by xcb, hence free.
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// A window manager asks a client to close a window by a WM_PROTOCOLS client message that
// names WM_DELETE_WINDOW (ICCCM 4.2.8.1).
bool isDeleteWindow(const void* message)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client, as a window manager's
    // client message is, so it is masked off before comparing.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return false;
    xcb_connection_t* connection = x11->connection();
    // The two atoms are looked up once per connection and reused until Qt reports a different
    // connection.
    static xcb_connection_t* known = nullptr;
    static xcb_atom_t protocols = XCB_ATOM_NONE;
    static xcb_atom_t deleteWindow = XCB_ATOM_NONE;
    if (connection != known) {
        known = connection;
        protocols = internAtom(connection, "WM_PROTOCOLS");
        deleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
    }
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Format 32 means the data holds 32-bit values, the first of which names the protocol.
    return client->format == 32 && client->type == protocols && protocols != XCB_ATOM_NONE
           && client->data.data32[0] == deleteWindow;
}
#endif

} // namespace

bool isCloseRequest(const QByteArray& eventType, const void* message)
{
    if (!message)
        return false;
#if !defined(CLOSE_REQUEST_XCB) && !defined(Q_OS_WIN)
    Q_UNUSED(eventType);
#endif
#if defined(CLOSE_REQUEST_XCB)
    if (eventType == "xcb_generic_event_t")
        return isDeleteWindow(message);
#endif
#if defined(Q_OS_WIN)
    if (eventType == "windows_generic_MSG")
        return static_cast<const MSG*>(message)->message == WM_CLOSE;
#endif
    return false;
}
