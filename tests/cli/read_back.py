#!/usr/bin/env python3
"""Exports a random history in every format and reads it back with Python's own csv and json
modules: every row must equal the record it came from, and the formats must agree."""
import csv
import datetime
import io
import json
import random
import re
import struct
import subprocess
import sys
import tempfile

TALLIX = sys.argv[1:]  # the binary, after the emulator that runs it where there is one
CONTROL_GLYPHS = (" \u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640"
                  "\u266A\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191"
                  "\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC")
FIELDS = ["active_minutes", "callers", "new_users", "public_posts", "private_posts", "feedback",
          "errors", "uploads", "downloads"]


def shown(raw):
    return "".join(CONTROL_GLYPHS[b] if b < 32 else "\u2302" if b == 127
                   else bytes([b]).decode("cp437") for b in raw)


def calendar(text):
    match = re.fullmatch(r"(\d{1,2})/(\d{1,2})/(\d\d)", text)
    if not match:
        return None
    month, day, year = (int(g) for g in match.groups())
    try:
        return datetime.date(1900 + year if year >= 80 else 2000 + year, month, day)
    except ValueError:
        return None


def random_date(rng, n):
    kind = rng.randrange(8)
    if kind == 0:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(9)))
    if kind == 1:
        return b'1,"2"\r\n'
    start = datetime.date(1995, 1, 1) + datetime.timedelta(days=n)
    form = "%m/%d/%y" if kind < 6 else "%-m/%-d/%y"
    return start.strftime(form).encode()


def make_history(rng, count):
    records = []
    for n in range(count):
        date = random_date(rng, n)
        filler = bytes(rng.randrange(256) for _ in range(8 - len(date)))
        counters = [rng.choice([0, 1, 65535, rng.randrange(65536)]) for _ in FIELDS]
        kbytes = [rng.choice([0, -5, 2**31 - 1, -2**31, rng.randrange(-2**31, 2**31)])
                  for _ in range(2)]
        raw = (bytes([len(date)]) + date + filler + bytes(rng.randrange(256) for _ in range(10))
               + struct.pack("<9H2i", *counters, *kbytes))
        assert len(raw) == 45
        records.append(dict(date=date, counters=dict(zip(FIELDS, counters)),
                            upload_kbytes=kbytes[0], download_kbytes=kbytes[1], raw=raw))
    return records


def export(path, *options):
    run = subprocess.run([*TALLIX, "--history", path, "export", *options], capture_output=True,
                         check=True)
    assert run.stderr == b"", run.stderr
    return run.stdout.decode("utf-8")


def check_day_row(row, record, days_back):
    text = shown(record["date"])
    date = calendar(text)
    assert row["days_back"] == days_back, (row, days_back)
    assert row["date"] == text, (row["date"], text)
    assert row["iso_date"] == (date.isoformat() if date else ""), row
    for field in FIELDS:
        assert row[field] == record["counters"][field], (field, row)
    assert row["upload_kbytes"] == record["upload_kbytes"], row
    assert row["download_kbytes"] == record["download_kbytes"], row
    minutes, callers = record["counters"]["active_minutes"], record["counters"]["callers"]
    assert abs(row["pct_active"] - minutes / 14.4) <= 0.05 + 1e-9, row
    assert abs(row["minutes_per_caller"] - (minutes / callers if callers else 0)) <= 0.5 + 1e-9


def typed(row):
    """A CSV row with the JSON types: numbers where JSON has numbers."""
    return {k: v if k in ("date", "iso_date", "period") else json.loads(v) for k, v in row.items()}


def main():
    rng = random.Random(1996)
    records = make_history(rng, 5000)
    with tempfile.NamedTemporaryFile(suffix=".dat") as history:
        history.write(b"".join(r["raw"] for r in records))
        history.flush()
        text = export(history.name)
        assert text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), "CRLF lines"
        csv_rows = list(csv.DictReader(io.StringIO(text, newline="")))
        json_rows = json.loads(export(history.name, "--format", "json"))
        jsonl_rows = [json.loads(line) for line in
                      export(history.name, "--format", "jsonl").splitlines()]
        assert len(csv_rows) == len(json_rows) == len(jsonl_rows) == len(records)
        for index, record in enumerate(records):
            check_day_row(json_rows[index], record, len(records) - 1 - index)
            assert jsonl_rows[index] == json_rows[index]
            assert typed(csv_rows[index]) == json_rows[index], (csv_rows[index], json_rows[index])
            # The two computed columns carry the same digits in every format.
            for field in ("pct_active", "minutes_per_caller"):
                assert csv_rows[index][field] == json.dumps(json_rows[index][field])

        for by, key in (("month", "%Y-%m"), ("year", "%Y")):
            sums = {}
            for row in json_rows:
                date = calendar(row["date"])
                period = sums.setdefault(date.strftime(key) if date else "", {"days": 0})
                period["days"] += 1
                for field in FIELDS + ["upload_kbytes", "download_kbytes"]:
                    period[field] = period.get(field, 0) + row[field]
            periods = json.loads(export(history.name, "--by", by, "--format", "json"))
            csv_periods = list(csv.DictReader(io.StringIO(export(history.name, "--by", by),
                                                          newline="")))
            assert [typed(row) for row in csv_periods] == periods
            assert [p["period"] for p in periods] == sorted(k for k in sums if k) + \
                ([""] if "" in sums else [])
            for period in periods:
                expected = sums[period["period"]]
                for field, value in expected.items():
                    assert period[field] == value, (period, field, value)
                assert abs(period["pct_active"] -
                           period["active_minutes"] / (14.4 * period["days"])) <= 0.05 + 1e-9
    print("read back", len(records), "days in csv, json and jsonl")


main()
