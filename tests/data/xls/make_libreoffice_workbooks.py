#!/usr/bin/env python3
"""Makes the LibreOffice workbooks of the reader and import tests.

The workbooks are kept in this folder, so the tests need no LibreOffice;
run this again (with LibreOffice Calc installed) only to remake them:

    python3 tests/data/xls/make_libreoffice_workbooks.py

Each workbook is written as a flat OpenDocument spreadsheet and converted
with "soffice --headless --convert-to xls", so LibreOffice computes every
formula and stores its result in the Excel 97-2003 file as it does for a
user.
"""
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:date-style style:name="N1"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
  <number:time-style style:name="N2"><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:time-style>
  <number:date-style style:name="N3"><number:day number:style="long"/><number:text>.</number:text><number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/><number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/></number:date-style>
  <style:style style:name="date" style:family="table-cell" style:data-style-name="N1"/>
  <style:style style:name="time" style:family="table-cell" style:data-style-name="N2"/>
  <style:style style:name="datetime" style:family="table-cell" style:data-style-name="N3"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
"""
TAIL = """ </office:spreadsheet></office:body>
</office:document>
"""


def text(s):
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(s)


def num(v):
    return '<table:table-cell office:value-type="float" office:value="%r"/>' % v


def formula(f, style=None):
    # LibreOffice's own syntax: ";" between arguments, [.B2] for a cell.
    st = ' table:style-name="%s"' % style if style else ''
    return '<table:table-cell%s table:formula="of:%s"/>' % (st, escape(f, {'"': '&quot;'}))


def empty():
    return '<table:table-cell/>'


def sheet(name, rows):
    out = ['<table:table table:name="%s">' % name]
    for r in rows:
        out.append('<table:table-row>' + ''.join(r) + '</table:table-row>')
    out.append('</table:table>')
    return '\n'.join(out)


def bill_rows():
    head = [text(h) for h in ("Uraian", "Volume", "Kode_Analisis", "Kode_Divisi", "Harga_Satuan",
                                "Satuan", "Mulai", "Durasi", "Sub_Divisi", "Catatan")]
    return [sheet("RAB", [
        head,
        # every imported column a formula
        [formula('="Pembersihan "&"lahan"'), formula('=12.5*4'), formula('="A."&"1"'), formula('=LEFT("AB";1)'),
         formula('=999*1'), formula('="m"&"2"'), formula('=1+1'), formula('=1+2'), formula('=0*5'),
         formula('=1/0')],
        [text("Mobilisasi"), formula('=2/4'), formula('=LOWER("LS")'), text("C"), formula('=1500000*1.1'),
         text("ls"), num(0), formula('=2*2'), formula('=[.G3]+1')],
        # after rows whose codes are formulas
        [text("Galian"), num(3), text("B.1"), text("B"), num(0), text("m3"), num(0), num(1), num(0)],
        [empty()],
        [text("Tidak dibaca"), num(1), text("A.1"), text("A")],
    ])]


def price_list():
    head = [text(h) for h in ("Kode", "Uraian", "Satuan", "Harga", "Keterangan")]
    return [sheet("Harga", [
        head,
        [formula('="L."&"02"'), formula('="Tukang "&"batu"'), formula('=UPPER("oh")'), formula('=75000*1.1'),
         formula('="Upah "&2024')],
        [text("L03"), text("Mandor"), text("OH"), formula('=SUM(100000;25000)'), empty()],
        [empty()],
        [text("L09"), text("Tidak dibaca"), text("OH"), num(1)],
    ])]


def long_text(n):
    pattern = "abcdefghijklmnopqrstuvwxyz0123456789 "
    return (pattern * (n // len(pattern) + 1))[:n - 1] + "Z"


def dash_text(n):
    pattern = "Galian tanah – urugan pasir "
    return (pattern * (n // len(pattern) + 1))[:n]


def cells():
    return [sheet("Sel", [
        [text("Teks"), num(1500.75),
         '<table:table-cell table:style-name="date" office:value-type="date" office:date-value="2023-03-15"/>',
         '<table:table-cell table:style-name="time" office:value-type="time" office:time-value="PT12H00M00S"/>',
         '<table:table-cell table:style-name="datetime" office:value-type="date" '
         'office:date-value="2023-03-15T18:00:00"/>',
         '<table:table-cell office:value-type="boolean" office:boolean-value="true"/>'],
        [formula('=1+2'), formula('="a"&"b"'), formula('=1>0'), formula('=1/0'), formula('=NA()'),
         formula('=""'), formula('=DATE(2024;1;31)', "date")],
        [text(long_text(32767)), text(dash_text(9000)), formula('=REPT("–";9000)')],
    ])]


def main():
    books = {"lo_bill_rows": bill_rows(), "lo_price_list": price_list(), "lo_cells": cells()}
    with tempfile.TemporaryDirectory() as tmp:
        for name, sheets in books.items():
            src = os.path.join(tmp, name + ".fods")
            with open(src, "w", encoding="utf-8") as f:
                f.write(HEAD + "\n".join(sheets) + TAIL)
            subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + tmp + "/profile",
                            "--convert-to", "xls:MS Excel 97", "--outdir", HERE, src], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
