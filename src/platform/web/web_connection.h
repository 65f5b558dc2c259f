// web_connection.h: an online war from the page: the connection to the relay server through
// the browser's WebSocket (emscripten's WebSocket API), waiting for it by giving the page
// back as the key waits do, and the seats' secrets in the browser's storage.
#pragma once

#include <string>

#include "remote/connection.h"
#include "remote/remote_kings.h"

namespace tarvos {

// A ConnectToServer for the page.
std::unique_ptr<remote::ServerConnection> connectThroughBrowser(const remote::ServerAddress& address,
                                                                const std::string& code, double seconds,
                                                                std::string& error);

// The seats' secrets in an entry of the browser's storage of their own (remote::kKeptSeatsFile),
// which the page puts into `folder` of the program's file system before it starts, apart from
// the game's folder, so that the file controls never offer it.
remote::SeatKeeping keptSeatsInBrowser(const std::string& folder);

}  // namespace tarvos
