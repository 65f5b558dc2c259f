// lws_connection.h: the desktop's connection to the relay server: libwebsockets on a thread
// of its own, while the game sends and waits for whole, checked messages.
#pragma once

#include "remote/connection.h"

namespace tarvos::remote {

// A ConnectToServer.
std::unique_ptr<ServerConnection> connectThroughLibwebsockets(const ServerAddress& address, const std::string& code,
                                                              double seconds, std::string& error);

}  // namespace tarvos::remote
