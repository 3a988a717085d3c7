#pragma once
// Schema version 3: the lucky wheel of each red-packet player. The rules that must hold whatever
// the code does are the database's own: counts never below zero, one sign-in a day, a task state
// that only moves forward within its day, one open exchange per player.

#include <string_view>

namespace server {

inline constexpr std::string_view kWheelSchema =
    "CREATE TABLE wheel_players ("
    " player INTEGER PRIMARY KEY REFERENCES rp_players (id),"
    " day INTEGER NOT NULL,"
    " free_draws INTEGER NOT NULL CHECK (free_draws >= 0),"
    " paid_draws INTEGER NOT NULL CHECK (paid_draws >= 0),"
    " fragments INTEGER NOT NULL DEFAULT 0 CHECK (fragments >= 0));"
    "CREATE TABLE wheel_tasks ("
    " player INTEGER NOT NULL REFERENCES wheel_players (player),"
    " task INTEGER NOT NULL,"
    " day INTEGER NOT NULL,"
    " finish INTEGER NOT NULL DEFAULT 0 CHECK (finish >= 0),"
    " state INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2)),"
    " PRIMARY KEY (player, task));"
    "CREATE TRIGGER wheel_task_forward BEFORE UPDATE OF state ON wheel_tasks"
    " WHEN NEW.day = OLD.day AND NEW.state < OLD.state"
    " BEGIN SELECT RAISE(ABORT, 'a task state only moves forward within its day'); END;"
    "CREATE TABLE wheel_signs ("
    " player INTEGER NOT NULL REFERENCES wheel_players (player),"
    " day INTEGER NOT NULL,"
    " fragments INTEGER NOT NULL CHECK (fragments >= 0),"
    " PRIMARY KEY (player, day));"
    "CREATE TABLE wheel_exchanges ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " player INTEGER NOT NULL REFERENCES wheel_players (player),"
    " fragments INTEGER NOT NULL CHECK (fragments > 0),"
    " address TEXT NOT NULL,"
    " phone TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " status TEXT NOT NULL DEFAULT 'pending',"
    " created_ms INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX wheel_one_open_exchange ON wheel_exchanges (player) WHERE status = 'pending'";

}  // namespace server
