#pragma once
// SQLite's memory comes from a recycling pool for the life of the process. The Debian build of
// SQLite has no lookaside allocator, so without the pool every statement run allocates afresh:
// a committed write of the store called the C allocator five times. With the pool, the blocks
// a run frees are handed to the next run, and a write made every frame allocates nothing once
// the pool has grown to SQLite's working set.

namespace lf::prefs_detail {

// Puts the pool in place unless SQLite is already running (it accepts a new allocator only
// before its first use) or the build is checked by AddressSanitizer (where SQLite keeps the C
// allocator so every block stays visible to the checker). Call before the first sqlite3_open;
// later calls do nothing. True when SQLite allocates from the pool.
bool UsePoolForSqlite();

}  // namespace lf::prefs_detail
