// storage.js: the game's folder in the browser's storage (IndexedDB): every file an entry of
// its own, written whole or not at all, so that two tabs never undo each other's files and a
// full storage loses nothing that was there before.
"use strict";

window.TarvosStorage = (function () {
  const kDatabase = "tarvos-files";
  const kEntries = "files";
  // Where the first browser editions kept the whole folder (Emscripten's IDBFS), read once
  // into the entries so that the files stored then are not lost.
  const kOldDatabase = "/tarvos";
  const kOldEntries = "FILE_DATA";
  const kOldFolder = "/tarvos/";

  // The game matches file names without regard to the case of ASCII letters.
  function keyOf(name) {
    return name.replace(/[A-Z]/g, (letter) => letter.toLowerCase());
  }

  function done(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function finished(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error);
      transaction.onerror = () => reject(transaction.error);
    });
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      let fresh = false;
      const opening = indexedDB.open(kDatabase, 1);
      opening.onupgradeneeded = () => {
        opening.result.createObjectStore(kEntries, { keyPath: "key" });
        fresh = true;
      };
      opening.onsuccess = () => resolve({ database: opening.result, fresh });
      opening.onerror = () => reject(opening.error);
    });
  }

  // The files of the old whole-folder store, if there is one.
  async function oldFiles() {
    if (!indexedDB.databases) return [];
    const names = (await indexedDB.databases()).map((database) => database.name);
    if (!names.includes(kOldDatabase)) return [];
    const database = await done(indexedDB.open(kOldDatabase));
    try {
      if (!database.objectStoreNames.contains(kOldEntries)) return [];
      const store = database.transaction(kOldEntries, "readonly").objectStore(kOldEntries);
      const [keys, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
      const files = [];
      keys.forEach((key, i) => {
        const name = String(key).startsWith(kOldFolder) ? String(key).slice(kOldFolder.length) : "";
        if (name && !name.includes("/") && values[i] && values[i].contents) {
          files.push({ name, bytes: new Uint8Array(values[i].contents) });
        }
      });
      return files;
    } finally {
      database.close();
    }
  }

  // Why a store failed: the storage is full, or it refused for another reason.
  function refusalOf(error) {
    return error && error.name === "QuotaExceededError" ? "full" : "refused";
  }

  class Store {
    constructor(database) {
      this.database = database;
    }

    // Every stored file: [{ name, bytes }].
    async files() {
      const transaction = this.database.transaction(kEntries, "readonly");
      const entries = await done(transaction.objectStore(kEntries).getAll());
      return entries.map((entry) => ({ name: entry.name, bytes: entry.bytes }));
    }

    // Stores the file whole, replacing the one of that name in any case. Answers "done",
    // "full" or "refused", or "slow" when the storage has not answered within timeoutMs;
    // the transaction is then given up, so that the entry stays as it was.
    put(name, bytes, timeoutMs) {
      return new Promise((resolve) => {
        let answered = false;
        let timer = null;
        const answer = (what) => {
          if (answered) return;
          answered = true;
          clearTimeout(timer);
          resolve(what);
        };
        let transaction;
        try {
          transaction = this.database.transaction(kEntries, "readwrite", { durability: "strict" });
          transaction.objectStore(kEntries).put({ key: keyOf(name), name, bytes, stored: Date.now() });
        } catch (error) {
          answer(refusalOf(error));
          return;
        }
        transaction.oncomplete = () => answer("done");
        transaction.onabort = () => answer(refusalOf(transaction.error));
        timer = setTimeout(() => {
          try {
            transaction.abort();
          } catch (error) {
            // it has finished meanwhile; its own answer came first or comes never
          }
          answer("slow");
        }, timeoutMs);
      });
    }

    async remove(name) {
      const transaction = this.database.transaction(kEntries, "readwrite");
      transaction.objectStore(kEntries).delete(keyOf(name));
      await finished(transaction);
    }
  }

  // Opens the storage; a new one takes over the files of the old whole-folder store.
  async function open() {
    const { database, fresh } = await openDatabase();
    const store = new Store(database);
    if (fresh) {
      let files = [];
      try {
        files = await oldFiles();
      } catch (error) {
        files = [];  // an old store that cannot be read has nothing to give
      }
      if (files.length > 0) {
        const transaction = database.transaction(kEntries, "readwrite");
        const entries = transaction.objectStore(kEntries);
        for (const file of files) entries.put({ key: keyOf(file.name), name: file.name, bytes: file.bytes, stored: Date.now() });
        await finished(transaction);
      }
    }
    return store;
  }

  return { open, keyOf };
})();
