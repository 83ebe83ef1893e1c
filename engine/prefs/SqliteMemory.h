#pragma once
// SQLite's memory comes from the process's recycled blocks (engine/core/RecycledBlocks.h). The
// Debian build of SQLite has no lookaside allocator, so without them every statement run
// allocates afresh: a committed write of the store called the C allocator five times. With them,
// the blocks a run frees serve the next run, and a write made every frame allocates nothing once
// the pool has grown to SQLite's working set.

namespace lf::prefs_detail {

// Hands SQLite the recycled blocks unless SQLite is already running (it accepts an allocator
// only before its first use) or the build bypasses the pool (AddressSanitizer, where SQLite
// keeps the C allocator so every block stays visible to the checker). Call before the first
// sqlite3_open; later calls do nothing. True when SQLite allocates from the pool.
bool UsePoolForSqlite();

}  // namespace lf::prefs_detail
