#!/usr/bin/env python3
"""Writes the store_folder seeds: store files shaped as the game writes them (the schema of
engine/store/StoreFile.cpp), joined by the markers fuzz/store_folder.cpp splits on."""
import os
import shutil
import sqlite3
import sys
import tempfile

WAL_MARK = b"\n--wal--\n"
BACKUP_MARK = b"\n--backup--\n"
SCHEMA = ("CREATE TABLE prefs ( key TEXT PRIMARY KEY NOT NULL,"
          " kind INTEGER NOT NULL CHECK (kind BETWEEN 1 AND 3), value) WITHOUT ROWID;"
          "PRAGMA application_id = 1129533511; PRAGMA user_version = 1;")
ROWS = [("coins", 1, 1200), ("Levelunlocked", 1, 4), ("vehiclebuy0", 1, 1), ("Vehspeed1", 2, 61.0),
        ("x", 2, 0.0), ("y", 2, None), ("name", 3, "player")]


def store(folder, rows, app_id=1129533511, keep_open=False):
    path = os.path.join(folder, "prefs.sqlite")
    db = sqlite3.connect(path, isolation_level=None)
    db.executescript(SCHEMA.replace("1129533511", str(app_id)))
    db.execute("PRAGMA journal_mode = WAL")
    db.execute("PRAGMA wal_autocheckpoint = 0")
    db.execute("BEGIN")
    db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", rows)
    db.execute("COMMIT")
    if keep_open:
        return db, path
    db.execute("PRAGMA journal_mode = DELETE")
    db.close()
    return None, path


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main(out):
    seeds = {}
    with tempfile.TemporaryDirectory() as t:
        for name, rows, app_id in [("good", ROWS, 1129533511), ("empty-table", [], 1129533511),
                                   ("bad-kinds", [("coins", 3, 5), ("x", 1, "text")], 1129533511),
                                   ("not-ours", ROWS, 7)]:
            d = os.path.join(t, name)
            os.mkdir(d)
            _, p = store(d, rows, app_id)
            seeds[name] = read(p)
        # A database with its log not yet checkpointed, as a killed game leaves it.
        d = os.path.join(t, "wal")
        os.mkdir(d)
        db, p = store(d, ROWS[:2], keep_open=True)
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('coins', 1, 1300)")
        seeds["with-wal"] = read(p) + WAL_MARK + read(p + "-wal")
        db.close()
        # A damaged file with a good backup beside it.
        seeds["bad-with-backup"] = seeds["good"][:1000] + WAL_MARK + BACKUP_MARK + seeds["good"]
    seeds["not-sqlite"] = b"coins=1200\n"
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "store_folder"))
