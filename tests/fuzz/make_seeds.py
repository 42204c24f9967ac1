#!/usr/bin/env python3
"""Writes the small seed corpus of every fuzz target into tests/fuzz/corpus/<target>/.

Run from the repository root: /usr/bin/python3 tests/fuzz/make_seeds.py
The targets are the harnesses beside this file (tests/fuzz/fuzz_<target>.cpp,
built and run by scripts/fuzz.sh). The seeds are a few well-formed inputs per
target; the fuzzer mutates them.
"""
import os
import shutil
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "fuzz", "corpus")


def put(target, name, data):
    d = os.path.join(OUT, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def short_string(cap, text):
    b = text.encode("utf-8")[:cap]
    return bytes([len(b)]) + b + bytes(cap - len(b))


# ---- Records of the data files ----
def vorb(kind, kode="", kode_divisi="", kode_analisis="", uraian="", satuan="", no_kegiatan="", pendahulu="",
         nomor=0, durasi=0, mulai=0, sub=0, volume=0.0, harga=0.0, hari=0):
    r = bytearray(912)
    r[0] = kind
    for off, cap, text in ((1, 50, kode), (52, 50, kode_divisi), (103, 50, kode_analisis), (154, 255, uraian),
                           (410, 50, satuan), (461, 50, no_kegiatan), (563, 150, pendahulu)):
        r[off:off + cap + 1] = short_string(cap, text)
    struct.pack_into("<iiii", r, 868, nomor, durasi, mulai, 0)
    struct.pack_into("<HHH", r, 884, sub, 0, hari)
    struct.pack_into("<dd", r, 896, volume, harga)
    return bytes(r)


def atm(kind, kode="", uraian="", satuan="", harga=0.0, kode_analisis="", kode_divisi="", koef=0.0):
    r = bytearray(344)
    r[0] = kind
    for off, cap, text in ((1, 8, kode), (10, 255, uraian), (266, 6, satuan), (288, 15, kode_analisis),
                           (304, 20, kode_divisi)):
        r[off:off + cap + 1] = short_string(cap, text)
    struct.pack_into("<d", r, 280, harga)
    struct.pack_into("<d", r, 328, koef)
    return bytes(r)


def his(kind, nilai, teks):
    r = bytearray(272)
    r[0] = kind
    struct.pack_into("<d", r, 8, nilai)
    r[16:16 + 251] = short_string(250, teks)
    return bytes(r)


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    xls = os.path.join(ROOT, "tests", "data", "xls")

    # The workbook reader and the imports: two small workbooks.
    for target in ("fuzz_xls_reader", "fuzz_import"):
        for name in ("lo_bill_rows.xls", "lo_price_list.xls"):
            with open(os.path.join(xls, name), "rb") as f:
                put(target, name, f.read())

    # The loaders: mode byte, then (mode 0) two split bytes, two spare, the
    # database and the document.
    with open(os.path.join(ROOT, "data", "contoh", "bangrava.vdb"), "rb") as f:
        db = f.read()[:344 * 12]
    doc = (vorb(1, kode="P01", uraian="Gedung", nomor=28) + vorb(2, kode_divisi="A", uraian="Persiapan", nomor=1) +
           vorb(3, kode_divisi="A", kode_analisis="A.1", uraian="Galian", satuan="m3", nomor=2, durasi=2, mulai=0,
                volume=10.0, harga=1500.0, no_kegiatan="1", pendahulu="0"))
    put("fuzz_loaders", "database", b"\x01" + db)
    split = len(db)
    put("fuzz_loaders", "database_and_document",
        b"\x00" + struct.pack("<H", split % 65536) + b"\x00\x00" + db + doc)
    put("fuzz_loaders", "settings", b"\x02" + his(1, 12.5, "bangrava.vdb") + his(2, 0.0, "dokumen.kprj"))

    # Typed numbers and dates: mode byte, a stored double, the typed text.
    for name, mode, stored, text in (
            ("number", 0, 0.0, "1234.5"), ("integer_bound", 0, 0.0, "458746"), ("negative", 0, 0.0, "-12"),
            ("exponent", 0, 0.0, "1E5"), ("mask", 1, 1234567.891, "###,##0.#0"), ("mask_amount", 1, -0.005, "#,##0"),
            ("date", 2, 45357.0, ""), ("date_far", 2, 1e162, ""), ("date_nan", 2, float("nan"), ""),
            ("weeks", 3, 0.0, "2147483647")):
        put("fuzz_typed_values", name, bytes([mode]) + struct.pack("<d", stored) + text.encode())

    # Predecessor lists: count, wide-number flag, then per item the sub-division,
    # duration, start, number selector (below 230: the item's own number) and
    # the list as text (bytes below 200 pick from "0123456789++++ -A", index
    # modulo 17: '0'..'9' are 0..9 and '+' is 10); then the end list and the weeks.
    def text(s):
        codes = {c: i for i, c in enumerate("0123456789")}
        codes["+"] = 10
        return bytes([len(s)] + [codes[c] for c in s])

    def items(rows, akhir, weeks):
        b = bytes([len(rows), 0])
        for durasi, mulai, pendahulu in rows:
            b += bytes([0, durasi, mulai, 0]) + text(pendahulu)
        return b + text(akhir) + bytes([weeks])

    put("fuzz_network", "chain", items([(2, 0, "0"), (3, 2, "1"), (1, 5, "2")], "3", 6))
    put("fuzz_network", "fork", items([(2, 0, "0"), (3, 2, "1"), (1, 2, "1"), (2, 5, "2+3")], "4", 7))
    put("fuzz_network", "parallel", items([(1, 0, "0"), (4, 0, "0"), (2, 1, "1")], "2+3", 4))

    # The spesifikasi file (spesikasi.vtz): 784-byte records.
    def sp(used, kode, uraian, jenis, kualitas, recno):
        r = bytearray(784)
        r[0] = used
        for off, cap, t in ((1, 8, kode), (10, 255, uraian), (266, 255, jenis), (522, 255, kualitas)):
            r[off:off + cap + 1] = short_string(cap, t)
        struct.pack_into("<i", r, 780, recno)
        return bytes(r)

    put("fuzz_spesifikasi_record", "two_records",
        sp(1, "M01", "Semen", "Portland tipe I", "SNI 2049", 0) + sp(1, "M02", "Pasir", "Pasir beton", "", 1))
    put("fuzz_spesifikasi_record", "free_record", sp(1, "M01", "Semen", "", "", 0) + sp(0, "", "", "", "", 0))


if __name__ == "__main__":
    main()
