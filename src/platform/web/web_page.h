// web_page.h: the calls between the program and its page (library_tarvos.js), which holds
// the canvas, the key queue, the audio and the browser's storage.
#pragma once

#include <cstdint>

// The page's answers to tarvos_page_store_file.
inline constexpr int kStoreDone = 0;
inline constexpr int kStoreFull = 1;
inline constexpr int kStoreTooSlow = 2;
inline constexpr int kStoreRefused = 3;

extern "C" {
// Gives the page back until a key comes or the time is up (milliseconds; below 0: no
// limit). Returns at once when a key is already queued.
void tarvos_page_wait(int timeoutMs);
// Gives the page back until tarvos_page_wake is called or the time is up (milliseconds),
// whatever keys come meanwhile: the wait for the server of an online war.
void tarvos_page_sleep(int timeoutMs);
// Ends the page's wait (tarvos_page_sleep or tarvos_page_wait) once the page's event that
// calls it is done: something came from the server.
void tarvos_page_wake();
// The codes of the online war this page plays: the server's address (ws://HOST:PORT), the
// invitation for the other king and the watch code; the page shows them and puts the war
// into its address, so that a reload comes back to it.
void tarvos_page_online(const char* server, const char* invitation, const char* watchCode);
// The online war waits for its server, which is gone (0; the program tries again every two
// seconds), or the server is back (1); the page says so below the picture.
void tarvos_page_server(int reachable);
// Takes the next key pressed in the page: its KeyboardEvent.key and .code into the two
// buffers, returns the modifiers (1 Ctrl, 2 Alt), or -1 when no key is queued.
int tarvos_page_take_key(char* key, int keySize, char* code, int codeSize);
// Puts the pixels x..x+width-1, y..y+height-1 of a 640 × 350 RGBA picture on the canvas.
void tarvos_page_draw(const uint8_t* rgba, int x, int y, int width, int height);
// Shows the blinking cursor on the cell (column 0..79, row 0..24) in the colour 0xRRGGBB;
// a column below 0 hides it.
void tarvos_page_cursor(int column, int row, int rgb);
// Queues mono 16-bit samples behind those still playing; dropped before sound is on.
void tarvos_page_play(const int16_t* samples, int count, int sampleRate);
// Whether the game now waits for a key (for the page's own tests); the number of waits so far.
void tarvos_page_waiting(int waiting, int waits);
// Puts the file (its name in UTF-8, its bytes) whole into its own entry of the browser's
// storage, replacing the entry of that name in any case; returns when the storage has taken
// it (kStoreDone) or refused it, or after a few seconds without an answer (kStoreTooSlow,
// and then the entry stays as it was).
int tarvos_page_store_file(const char* name, const char* data, int size);
// What the browser still lets the page store, in bytes; below 0 when it does not say.
double tarvos_page_free_bytes();
// Shows the title (UTF-8) as the page's title.
void tarvos_page_title(const char* title);
// The language of the page's own words that follow ("de", "en"), for its lang attribute.
void tarvos_page_language(const char* language);
// One of the page's own words by its name, in the players' language (UTF-8); "%s" stands
// for the value the page puts in.
void tarvos_page_word(const char* name, const char* text);
// The program has ended.
void tarvos_page_ended(int status, const char* message);
}
