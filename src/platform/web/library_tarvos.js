// library_tarvos.js: the program's calls to its page (see web_page.h), handed to the page's
// own object Module.page. The three that wait give the page back through Asyncify.
mergeInto(LibraryManager.library, {
  tarvos_page_wait: function (timeoutMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.wait(timeoutMs, wakeUp);
    });
  },
  tarvos_page_sleep: function (timeoutMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleep(timeoutMs, wakeUp);
    });
  },
  tarvos_page_wake: function () {
    Module.page.wake();
  },
  tarvos_page_online: function (server, invitation, watchCode) {
    Module.page.online(UTF8ToString(server), UTF8ToString(invitation), UTF8ToString(watchCode));
  },
  tarvos_page_server: function (reachable) {
    Module.page.server(reachable !== 0);
  },
  tarvos_page_take_key: function (key, keySize, code, codeSize) {
    var pressed = Module.page.takeKey();
    if (!pressed) return -1;
    stringToUTF8(pressed.key, key, keySize);
    stringToUTF8(pressed.code, code, codeSize);
    return (pressed.ctrl ? 1 : 0) | (pressed.alt ? 2 : 0);
  },
  tarvos_page_draw: function (rgba, x, y, width, height) {
    Module.page.draw(HEAPU8.buffer, rgba, x, y, width, height);
  },
  tarvos_page_cursor: function (column, row, rgb) {
    Module.page.cursor(column, row, rgb);
  },
  tarvos_page_play: function (samples, count, sampleRate) {
    Module.page.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count), sampleRate);
  },
  tarvos_page_waiting: function (waiting, waits) {
    Module.page.waiting(waiting !== 0, waits);
  },
  tarvos_page_store_file: function (name, data, size) {
    var fileName = UTF8ToString(name);
    var bytes = HEAPU8.slice(data, data + size);
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.storeFile(fileName, bytes, wakeUp);
    });
  },
  tarvos_page_free_bytes: function () {
    return Module.page.freeBytes();
  },
  tarvos_page_title: function (title) {
    document.title = UTF8ToString(title);
    // The same line below the picture, where a player looks: the pace and F1.
    const line = document.getElementById("title-line");
    if (line) line.textContent = document.title;
  },
  tarvos_page_language: function (language) {
    Module.page.language(UTF8ToString(language));
  },
  tarvos_page_word: function (name, text) {
    Module.page.word(UTF8ToString(name), UTF8ToString(text));
  },
  tarvos_page_ended: function (status, message) {
    Module.page.ended(status, UTF8ToString(message));
  },
});
