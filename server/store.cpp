// store.cpp: the wars in SQLite, one transaction per change.
#include "store.h"

#include <sqlite3.h>

#include <array>

namespace tarvos::server {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS wars (
  id INTEGER PRIMARY KEY,
  invitation TEXT NOT NULL UNIQUE,
  watch_code TEXT NOT NULL UNIQUE,
  host_side INTEGER NOT NULL,
  seed TEXT NOT NULL,
  delay_bits INTEGER NOT NULL,
  world_name BLOB NOT NULL,
  world BLOB NOT NULL,
  red_token TEXT UNIQUE,
  blue_token TEXT UNIQUE,
  host_address TEXT NOT NULL,
  ended INTEGER NOT NULL DEFAULT 0,
  last_active INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS turns (
  war INTEGER NOT NULL REFERENCES wars(id) ON DELETE CASCADE,
  side INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  round INTEGER NOT NULL,
  checksum TEXT NOT NULL,
  keys BLOB NOT NULL,
  PRIMARY KEY (war, side, seq)
);
-- The running wars of an address are counted before every new war; a file of an older
-- server gets the index when it is opened.
CREATE INDEX IF NOT EXISTS wars_by_host ON wars (host_address, ended);
)sql";

// A prepared statement that finalises itself, or one the store keeps prepared, made ready
// again for its next use.
class Statement {
 public:
  // A text that fails to compile leaves statement_ null. The binds then do nothing and step()
  // reports SQLITE_ERROR, so callers need to check only the outcome of the step.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  // The store stays the owner. Two live Statements on one kept text would share a single cursor
  // and its bindings, so each must be gone before the next use.
  explicit Statement(sqlite3_stmt* kept) : statement_(kept), kept_(true) {}
  ~Statement() {
    if (!kept_) {
      sqlite3_finalize(statement_);
    } else if (statement_) {
      // Without the reset a half-read statement would stay active. Clearing the bindings also
      // drops the copied values, so none carries over into the next use.
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return statement_ != nullptr; }
  Statement& bind(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  Statement& bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary such as the result of
    // seedText() may die before step(). The explicit length means the view needs no terminating
    // zero.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bindNull(int index) {
    sqlite3_bind_null(statement_, index);
    return *this;
  }
  Statement& bindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int step() { return ok() ? sqlite3_step(statement_) : SQLITE_ERROR; }
  // True only when the statement ran to its end without giving a row, which suits writes and
  // transaction commands but not a SELECT that finds something.
  bool done() { return step() == SQLITE_DONE; }
  int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
  std::string text(int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    // The length comes from SQLite, so zero bytes inside a world or a turn's keys survive. NULL
    // becomes an empty string, which is how a free seat's token is read back.
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
  bool kept_ = false;
};

// Used for checksums as well as seeds: 18446744073709551615 fits in uint64_t but not in an SQLite
// integer, and as text it comes back unchanged through seedOf().
std::string seedText(uint64_t seed) { return std::to_string(seed); }
uint64_t seedOf(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); }

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use one
  // Store at the same time.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open can still hand back a handle. Its message must be copied before the close that
    // frees it.
    error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  // From here the Store owns the handle, and an early return closes it through the destructor,
  // after the error text has been copied.
  std::unique_ptr<Store> store(new Store(db));
  // The write-ahead log keeps every committed transaction through a killed process;
  // synchronous=NORMAL leaves only a power cut between the commit and the next checkpoint.
  if (!store->run("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;") ||
      !store->run(kSchema)) {
    error = sqlite3_errmsg(db);
    return nullptr;
  }
  // A statement that meets another connection's lock now waits up to 2000 ms before it fails.
  sqlite3_busy_timeout(db, 2000);
  return store;
}

Store::~Store() {
  // The order matters: commit() may still use a prepared statement, and sqlite3_close refuses a
  // connection that has statements not yet finalised.
  commit();
  for (const auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

bool Store::run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

sqlite3_stmt* Store::prepared(const char* sql) {
  auto found = prepared_.find(std::string_view(sql));
  if (found != prepared_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  // A failed compile is not remembered, so the next call tries again. The nullptr makes the
  // Statement built on it fail at its step.
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
  prepared_.emplace(sql, statement);
  return statement;
}

bool Store::runPrepared(const char* sql) { return Statement(prepared(sql)).done(); }

// Every turn opens and ends a savepoint, and every turn of the server's loop a transaction:
// their statements are prepared once too.
bool Store::beginTransaction() {
  if (!open_) {
    // IMMEDIATE takes the write lock now, so a conflict with another writer shows here and not
    // halfway through a change. On failure open_ stays false and the next change tries again.
    if (!runPrepared("BEGIN IMMEDIATE")) return false;
    open_ = true;
  }
  return true;
}

bool Store::beginChange() { return beginTransaction() && runPrepared("SAVEPOINT change"); }

bool Store::endChange(bool ok) {
  // ROLLBACK TO undoes the change but leaves the savepoint standing, so the RELEASE below is
  // needed on both paths. Releasing only merges the change into the open transaction; it reaches
  // the file for good with commit().
  if (!ok) runPrepared("ROLLBACK TO change");
  runPrepared("RELEASE change");
  return ok;
}

bool Store::commit() {
  if (!open_) return true;
  open_ = false;
  if (runPrepared("COMMIT")) return true;
  // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be refused.
  // This drops all changes since the last commit, not just the latest one.
  run("ROLLBACK");
  // What was marked in the lost transaction is not in the file.
  touched_.clear();
  return false;
}

bool Store::addWar(StoredWar& war) {
  if (!beginChange()) return false;
  Statement insert(db_,
                   "INSERT INTO wars (invitation, watch_code, host_side, seed, delay_bits, world, red_token, "
                   "blue_token, host_address, last_active, world_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(1, war.invitation).bind(2, war.watchCode).bind(3, war.hostSide).bind(4, seedText(war.seed));
  insert.bind(5, static_cast<int64_t>(war.delayBits)).bindBlob(6, war.world);
  for (int side = 1; side <= 2; ++side) {
    // Side 1 binds parameter 7, red_token, and side 2 binds parameter 8, blue_token.
    const std::string& token = war.tokens[static_cast<size_t>(side - 1)];
    // A free seat is NULL, so that the unique tokens allow many free seats.
    if (token.empty()) insert.bindNull(6 + side);
    else insert.bind(6 + side, token);
  }
  insert.bind(9, war.hostAddress).bind(10, war.lastActive).bindBlob(11, war.worldName);
  const bool added = insert.done();
  // Read only after a successful insert, since otherwise it would give the id of an earlier one. A
  // repeated invitation, watch code or token breaks a UNIQUE rule and leaves war.id as it was.
  if (added) war.id = sqlite3_last_insert_rowid(db_);
  return endChange(added);
}

bool Store::setToken(int64_t war, int side, const std::string& token) {
  if (!beginChange()) return false;
  // Every side other than 1 means blue. True says that the statement ran, not that a war with this
  // id exists.
  Statement update(db_, side == 1 ? "UPDATE wars SET red_token = ? WHERE id = ?"
                                  : "UPDATE wars SET blue_token = ? WHERE id = ?");
  return endChange(update.bind(1, token).bind(2, war).done());
}

bool Store::addTurn(int64_t war, const StoredTurn& turn, int64_t now) {
  const bool ends = online::endsTheWar(turn.kind);
  // A war's row holds its world: writing it again is most of the cost of a turn, and its
  // time of the last turn changes only once a second.
  const auto touched = touched_.find(war);
  // With a war marked at second 1000, another turn at 1000 writes only the turn, and one at 1001
  // writes the row too. A turn that ends the war always writes it, to set ended.
  const bool touch = ends || touched == touched_.end() || touched->second != now;
  // The turn alone is one statement, which changes all or nothing by itself; with the war's
  // row it is two, undone together by a savepoint.
  if (!(touch ? beginChange() : beginTransaction())) return false;
  // The turns are most of the server's work: their statements are prepared once.
  Statement insert(prepared("INSERT INTO turns (war, side, seq, kind, round, checksum, keys) VALUES (?, ?, ?, ?, ?, ?, ?)"));
  insert.bind(1, war).bind(2, turn.side).bind(3, turn.seq).bind(4, static_cast<int64_t>(turn.kind));
  insert.bind(5, turn.round).bind(6, seedText(turn.checksum)).bindBlob(7, turn.keys);
  bool added = insert.done();
  // No savepoint was opened on this path, so endChange() must not be called.
  if (!touch) return added;
  if (added) {
    Statement update(prepared(ends ? "UPDATE wars SET last_active = ?, ended = 1 WHERE id = ?"
                                   : "UPDATE wars SET last_active = ? WHERE id = ?"));
    added = update.bind(1, now).bind(2, war).done();
  }
  // Set only once both statements succeeded; a mark set after a failure would make later turns of
  // the same second skip the row.
  if (added) touched_[war] = now;
  return endChange(added);
}

bool Store::endWar(int64_t war, int64_t now) {
  if (!beginChange()) return false;
  // Expiry of an ended war counts from last_active, so both columns are set together. touched_
  // keeps its older second, which costs at most one extra row write later.
  Statement update(db_, "UPDATE wars SET ended = 1, last_active = ? WHERE id = ?");
  return endChange(update.bind(1, now).bind(2, war).done());
}

std::optional<StoredWar> Store::warWith(std::string_view column, std::string_view value) {
  // Only the columns that identify a war; the column is never taken from a message.
  static constexpr std::array<std::string_view, 4> kKeys = {"invitation", "watch_code", "red_token", "blue_token"};
  bool known = false;
  // A column name cannot be a bound parameter and is joined into the SQL text below, so it must
  // match this list exactly. The value is bound.
  for (const std::string_view key : kKeys) known = known || key == column;
  if (!known) return std::nullopt;
  const std::string sql =
      "SELECT id, invitation, watch_code, host_side, seed, delay_bits, world, red_token, blue_token, host_address, "
      "ended, last_active, world_name FROM wars WHERE " + std::string(column) + " = ?";
  Statement select(db_, sql.c_str());
  select.bind(1, value);
  if (select.step() != SQLITE_ROW) return std::nullopt;
  StoredWar war;
  // Result columns count from 0, while parameters count from 1. These numbers follow the order of
  // the SELECT list, so a new column belongs at its end.
  war.id = select.integer(0);
  war.invitation = select.text(1);
  war.watchCode = select.text(2);
  war.hostSide = static_cast<int>(select.integer(3));
  war.seed = seedOf(select.text(4));
  war.delayBits = static_cast<uint32_t>(select.integer(5));
  war.world = select.text(6);
  war.tokens = {select.text(7), select.text(8)};
  war.hostAddress = select.text(9);
  war.ended = select.integer(10) != 0;
  war.lastActive = select.integer(11);
  war.worldName = select.text(12);
  return war;
}

namespace {
// turnFrom() reads these columns by position, so the two change together. The space at the end
// lets a WHERE clause follow.
constexpr const char* kTurnColumns = "SELECT side, seq, kind, round, checksum, keys FROM turns ";

StoredTurn turnFrom(Statement& select) {
  StoredTurn turn;
  turn.side = static_cast<int>(select.integer(0));
  turn.seq = static_cast<int>(select.integer(1));
  turn.kind = static_cast<online::TurnKind>(select.integer(2));
  turn.round = static_cast<int>(select.integer(3));
  turn.checksum = seedOf(select.text(4));
  turn.keys = select.text(5);
  return turn;
}
}  // namespace

std::vector<StoredTurn> Store::turnsOf(int64_t war) {
  // The joined text is a temporary that dies after this line, which is fine because SQLite keeps
  // its own copy of what it compiles.
  Statement select(db_, (std::string(kTurnColumns) + "WHERE war = ? ORDER BY side, seq").c_str());
  select.bind(1, war);
  std::vector<StoredTurn> turns;
  while (select.step() == SQLITE_ROW) turns.push_back(turnFrom(select));
  return turns;
}

std::optional<StoredTurn> Store::turnOf(int64_t war, int side, int seq) {
  Statement select(db_, (std::string(kTurnColumns) + "WHERE war = ? AND side = ? AND seq = ?").c_str());
  select.bind(1, war).bind(2, side).bind(3, seq);
  if (select.step() != SQLITE_ROW) return std::nullopt;
  return turnFrom(select);
}

bool Store::hasOrders(int64_t war, int side, int round) {
  Statement select(db_, "SELECT 1 FROM turns WHERE war = ? AND side = ? AND kind = ? AND round = ?");
  select.bind(1, war).bind(2, side).bind(3, static_cast<int64_t>(online::TurnKind::Orders)).bind(4, round);
  // One row is enough, so the search stops at the first. Orders added in the open transaction
  // count too, as it is the same connection.
  return select.step() == SQLITE_ROW;
}

int Store::runningWarsOf(const std::string& address) {
  Statement select(db_, "SELECT COUNT(*) FROM wars WHERE host_address = ? AND ended = 0");
  select.bind(1, address);
  return select.step() == SQLITE_ROW ? static_cast<int>(select.integer(0)) : 0;
}

int Store::expire(int64_t idleBefore, int64_t endedBefore) {
  if (!beginChange()) return 0;
  // With idleBefore 1000 and endedBefore 5000, a war last active at 900 goes in any case, one at
  // 3000 only if it has ended, and a running one at exactly 1000 stays. Their turns go by the
  // cascade.
  Statement remove(db_, "DELETE FROM wars WHERE last_active < ? OR (ended = 1 AND last_active < ?)");
  remove.bind(1, idleBefore).bind(2, endedBefore);
  const bool removed = remove.done();
  // Counts the wars alone; rows removed by the cascade are not included.
  const int count = removed ? sqlite3_changes(db_) : 0;
  // Drops the marks of removed wars. Each remaining war merely has its row written again at its
  // next turn.
  touched_.clear();
  // The commit also takes along every earlier change still pending. If it fails, those are lost
  // with the removal and the result is 0.
  return endChange(removed) && commit() ? count : 0;
}

}  // namespace tarvos::server
