#pragma once
// Schema version 2: red-packet players, their packets and withdrawals. The money rules are the
// database's own, so no code path can break them: a balance never below zero, at most one pending
// packet per player, one player per (package, device).

#include <string_view>

namespace server {

inline constexpr std::string_view kRedPacketSchema =
    "CREATE TABLE rp_players ("
    " id INTEGER PRIMARY KEY,"
    " game_package TEXT NOT NULL,"
    " device_udid TEXT NOT NULL,"
    " balance_fen INTEGER NOT NULL DEFAULT 0 CHECK (balance_fen >= 0),"
    " device TEXT NOT NULL DEFAULT '', idfa TEXT NOT NULL DEFAULT '', app_version TEXT NOT NULL DEFAULT '',"
    " real_package TEXT NOT NULL DEFAULT '', channel TEXT NOT NULL DEFAULT '', imei TEXT NOT NULL DEFAULT '',"
    " created_ms INTEGER NOT NULL,"
    " UNIQUE (game_package, device_udid));"
    "CREATE TABLE rp_packets ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " player INTEGER NOT NULL REFERENCES rp_players (id),"
    " amount_fen INTEGER NOT NULL CHECK (amount_fen > 0),"
    " state TEXT NOT NULL CHECK (state IN ('pending', 'credited')),"
    " created_ms INTEGER NOT NULL,"
    " credited_ms INTEGER);"
    "CREATE UNIQUE INDEX rp_one_pending_packet ON rp_packets (player) WHERE state = 'pending';"
    "CREATE INDEX rp_packets_by_player ON rp_packets (player, created_ms);"
    "CREATE TABLE rp_withdrawals ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " order_id TEXT NOT NULL UNIQUE,"
    " player INTEGER NOT NULL REFERENCES rp_players (id),"
    " amount_fen INTEGER NOT NULL CHECK (amount_fen > 0),"
    " account TEXT NOT NULL,"
    " phone TEXT NOT NULL,"
    " real_name TEXT NOT NULL,"
    " status TEXT NOT NULL DEFAULT 'pending',"
    " created_ms INTEGER NOT NULL);"
    "CREATE INDEX rp_withdrawals_by_player ON rp_withdrawals (player, id)";

}  // namespace server
