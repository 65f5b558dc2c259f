// lws_connection.h: the desktop's connection to the relay server: libwebsockets on a thread
// of its own, while the game sends and waits for whole, checked messages.
#pragma once

#include "remote/connection.h"

struct lws_context;
struct lws_protocols;

namespace tarvos::remote {

// A libwebsockets context for client connections only (it listens on no port), whose
// connections reach `user` through `protocols`; nullptr where the network cannot be used.
lws_context* clientContext(const lws_protocols* protocols, void* user, bool secure);

// A ConnectToServer.
std::unique_ptr<ServerConnection> connectThroughLibwebsockets(const ServerAddress& address, const std::string& code,
                                                              double seconds, std::string& error);

}  // namespace tarvos::remote
