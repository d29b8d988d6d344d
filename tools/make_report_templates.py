#!/usr/bin/env python3
"""Writes the voucher, blank-form and statement templates into resources/report.

The templates are plain JSON files that the program's report designer edits; this script only
makes their first layout, so that the three paper sizes and the two document kinds share one
design. Run it from the repository root:  python3 tools/make_report_templates.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "report")

# Paper modes: continuous form of a third of 11 inches, of half of it, and a third of A4.
PAPERS = {
    "Y": dict(width=241, height=93, left=8, top=4, right=8, bottom=3, lines=5, row=6.0),
    "N": dict(width=241, height=140, left=8, top=6, right=8, bottom=5, lines=7, row=7.0),
    "k": dict(width=210, height=99, left=6, top=4, right=6, bottom=3, lines=3, row=6.5),
}

H = 'qkhdb_s'
D = 'qdddb_s'


def f(ds, field):
    return '[%s."%s"]' % (ds, field)


def obj(name, text, x, y, w, h, size=9, bold=False, align="left", frame=False, family="宋体", fmt=None,
        wrap=False):
    o = {"name": name, "text": text, "x": round(x, 2), "y": round(y, 2), "width": round(w, 2),
         "height": round(h, 2), "font": {"family": family, "size": size}}
    if bold:
        o["font"]["bold"] = True
    if align != "left":
        o["align"] = align
    if frame:
        o["frame"] = True
    if fmt:
        o["format"] = fmt
    if wrap:
        o["wordWrap"] = True
    return o


# Display formats of the amount and unit-price fields: money with two decimals, unit prices
# with the decimals of the settings (the program sets the "price" format when it prints).
FORMATS = {"je": "0.00", "zje": "0.00", "ddje": "0.00", "yfkje": "0.00", "qkje": "0.00", "ye": "0.00",
           "dj": "price"}


# Goods columns: heading, field, share of the width, alignment. The shares give each column the
# room its usual contents need at 8.5 points on the 225 mm of the wide forms: approval numbers
# of 14 characters (国药准字SJ20150017), manufacturers of 12 hanzi, amounts in the millions.
# A longer value is printed smaller (the narrower A4 form does so more often), never cut.
COLUMNS = [
    ("序号", "ixh", 6, "center"),
    ("药品名称", "spmc", 33, "left"),
    ("规格", "xhgg", 23, "left"),
    ("单位", "dw", 8, "center"),
    ("批号", "ph", 17, "left"),
    ("有效期至", "yxrq", 17, "center"),
    ("批准文号", "zl", 28, "left"),
    ("生产厂家", "sccj", 37, "left"),
    ("数量", "sl", 12, "right"),
    ("单价", "dj", 14, "right"),
    ("金额", "je", 19, "right"),
]


def column_widths(width):
    total = sum(c[2] for c in COLUMNS)
    widths = [c[2] * width / total for c in COLUMNS]
    return widths


def voucher(paper, inbound, blank):
    p = PAPERS[paper]
    width = p["width"] - p["left"] - p["right"]
    row = p["row"]
    party = "供货单位" if inbound else "购货单位"
    counter = [0]

    def name():
        counter[0] += 1
        return "Memo%d" % counter[0]

    # Header of each voucher: company and title, the party, the document.
    head = []
    head.append(obj(name(), f(H, "gsmc"), 0, 0, width, 8, size=15, bold=True, align="center", family="黑体"))
    y = 9
    if blank:
        # The blank form rules every field, as a complete form printed on plain paper.
        cells = [
            (party + "：" + f(H, "khmc"), 0.40), ("电话：" + f(H, "khdh"), 0.20),
            ("日期：" + f(H, "drq"), 0.16), ("单号：" + f(H, "djh"), 0.24),
        ]
        cells2 = [
            ("地址：" + f(H, "khdz"), 0.40), ("存运条件：" + f(H, "ylk"), 0.14),
            ("手工单号：" + f(H, "sgdh"), 0.22), ("票号：" + f(H, "zdjh"), 0.24),
        ]
        for line in (cells, cells2):
            x = 0
            for text, share in line:
                head.append(obj(name(), text, x, y, width * share, 5.5, frame=True))
                x += width * share
            y += 5.5
    else:
        head.append(obj(name(), party + "：" + f(H, "khmc"), 0, y, width * 0.40, 5))
        head.append(obj(name(), "电话：" + f(H, "khdh"), width * 0.40, y, width * 0.20, 5))
        head.append(obj(name(), "日期：" + f(H, "drq"), width * 0.60, y, width * 0.16, 5))
        head.append(obj(name(), "单号：" + f(H, "djh"), width * 0.76, y, width * 0.24, 5, align="right"))
        y += 5.5
        head.append(obj(name(), "地址：" + f(H, "khdz"), 0, y, width * 0.40, 5))
        head.append(obj(name(), "存运条件：" + f(H, "ylk"), width * 0.40, y, width * 0.14, 5))
        head.append(obj(name(), "手工单号：" + f(H, "sgdh"), width * 0.54, y, width * 0.22, 5))
        head.append(obj(name(), "票号：" + f(H, "zdjh"), width * 0.76, y, width * 0.24, 5, align="right"))
        y += 5.5
    x = 0
    widths = column_widths(width)
    for (title, _, _, _), w in zip(COLUMNS, widths):
        head.append(obj(name(), title, x, y, w, row, bold=True, align="center", frame=True))
        x += w
    y += row
    # A voucher whose rows run onto a second sheet gets its header again there.
    master = {"name": "MasterData1", "type": "masterData", "height": round(y, 2), "dataSet": H,
              "startNewPage": True, "repeatOnNewPage": True, "objects": head}

    # One row a line; short vouchers keep their ruled rows.
    cells = []
    x = 0
    for (_, field, _, align), w in zip(COLUMNS, widths):
        cells.append(obj(name(), f(D, field), x, 0, w, row, size=8.5, align=align, frame=True,
                         fmt=FORMATS.get(field)))
        x += w
    detail = {"name": "DetailData1", "type": "detailData", "height": row, "dataSet": D,
              "padRows": p["lines"], "objects": cells}

    # Totals and signatures.
    foot = []
    amount_label = "入库金额" if inbound else "合计金额"
    left = sum(widths[:8])
    foot.append(obj(name(), amount_label + "(大写)：" + f(H, "jedx"), 0, 0, left, row, bold=True, frame=True))
    foot.append(obj(name(), f(H, "zsl"), left, 0, widths[8], row, align="right", frame=True))
    foot.append(obj(name(), "小写：", left + widths[8], 0, widths[9], row, align="right", frame=True))
    foot.append(obj(name(), "￥" + f(H, "zje"), left + widths[8] + widths[9], 0, widths[10], row,
                    bold=True, align="right", frame=True, fmt="0.00"))
    # The blank form rules the rows below the table as one block; the voucher leaves a gap.
    gap = 0 if blank else 0.8
    step = 4.5 if blank else 5
    y = row + gap
    who = [
        ("经手人：" + f(H, "jsr"), 0.18), ("业务员：" + f(H, "ywy"), 0.18),
        ("收货人：", 0.16), ("备注：" + f(H, "bz"), 0.48),
    ]
    x = 0
    for text, share in who:
        foot.append(obj(name(), text, x, y, width * share, 4.5, frame=blank, wrap=text.startswith("备注")))
        x += width * share
    y += step
    foot.append(obj(name(), "公司地址：" + f(H, "gsdz"), 0, y, width * 0.52, 4.5, size=8, frame=blank))
    foot.append(obj(name(), "公司电话：" + f(H, "gsdh"), width * 0.52, y, width * 0.48, 4.5, size=8, frame=blank))
    y += step
    footer = {"name": "DetailFooter1", "type": "detailFooter", "height": round(y, 2), "objects": foot}

    return {
        "format": "quintara-report",
        "version": 1,
        "page": {k: p[k] for k in ("width", "height", "left", "top", "right", "bottom")},
        "bands": [master, detail, footer],
    }


def table_report(page, master_ds, detail_ds, title, head_fields, columns, foot_fields):
    """A statement: per master row a new page with its title, fields and column headings, the
    detail rows in ruled cells, the footer fields, and the page number at the foot."""
    width = page["width"] - page["left"] - page["right"]
    counter = [0]

    def name():
        counter[0] += 1
        return "Memo%d" % counter[0]

    head = [obj(name(), "[%s.\"gsmc\"]%s" % (master_ds, title), 0, 0, width, 9, size=16, bold=True,
                align="center", family="黑体")]
    def field_rows(rows, y, objects):
        # Label and value texts side by side, each taking its share of the width.
        for row in rows:
            x = 0
            for text, share in row:
                money = any('"%s"]' % field in text for field, fmt in FORMATS.items() if fmt == "0.00")
                objects.append(obj(name(), text, x, y, width * share, 5, fmt="0.00" if money else None))
                x += width * share
            y += 5.5
        return y

    y = field_rows(head_fields, 10, head)
    total = sum(c[2] for c in columns)
    widths = [c[2] * width / total for c in columns]
    x = 0
    for (heading, _, _, _), w in zip(columns, widths):
        head.append(obj(name(), heading, x, y, w, 6.5, bold=True, align="center", frame=True))
        x += w
    y += 6.5
    # Title, party and column headings head every page the party's rows run onto.
    master = {"name": "MasterData1", "type": "masterData", "height": round(y, 2), "dataSet": master_ds,
              "startNewPage": True, "repeatOnNewPage": True, "objects": head}
    cells = []
    x = 0
    for (_, field, _, align), w in zip(columns, widths):
        # Names and remarks break into lines; the row grows with them.
        cells.append(obj(name(), f(detail_ds, field), x, 0, w, 6, size=8.5, align=align, frame=True,
                         fmt=FORMATS.get(field), wrap=field in ("spmc", "bzsm")))
        x += w
    detail = {"name": "DetailData1", "type": "detailData", "height": 6, "dataSet": detail_ds, "objects": cells}
    foot = []
    y = field_rows(foot_fields, 1, foot)
    footer = {"name": "DetailFooter1", "type": "detailFooter", "height": round(y, 2), "objects": foot}
    page_footer = {"name": "PageFooter1", "type": "pageFooter", "height": 5,
                   "objects": [obj(name(), "第[PAGE#]页 共[TOTALPAGES]页", 0, 0, width, 5, size=8, align="center")]}
    return {
        "format": "quintara-report",
        "version": 1,
        "page": page,
        "bands": [master, detail, footer, page_footer],
    }


A4 = dict(width=210, height=297, left=10, top=10, right=10, bottom=10)
A4_LANDSCAPE = dict(width=297, height=210, left=10, top=10, right=10, bottom=10)


def document_statement(inbound):
    """Per party its listed document lines (qkhdbd_s / qddddb_s, linked by the party's name)."""
    m, d = "qkhdbd_s", "qddddb_s"
    party = "供应商" if inbound else "客户"
    columns = [
        ("日期", "drq", 18, "center"), ("单号", "djh", 24, "left"), ("药品名称", "spmc", 26, "left"),
        ("规格", "xhgg", 18, "left"), ("单位", "dw", 7, "center"), ("批号", "ph", 15, "left"),
        ("生产厂家", "sccj", 34, "left"), ("数量", "sl", 11, "right"), ("单价", "dj", 13, "right"),
        ("金额", "je", 17, "right"),
    ]
    head = [[(party + "：" + f(m, "khmc"), 0.5), ("电话：" + f(m, "khdh"), 0.25), ("打印日期：[DATE]", 0.25)],
            [("地址：" + f(m, "khdz"), 1.0)]]
    foot = [[("合计金额(大写)：" + f(m, "jedx"), 0.55), ("数量合计：" + f(m, "zsl"), 0.2), ("金额合计：￥" + f(m, "zje"), 0.25)],
            [("公司地址：" + f(m, "gsdz"), 0.55), ("公司电话：" + f(m, "gsdh"), 0.45)],
            [(party + "确认(签章)：", 0.55), ("日期：", 0.45)]]
    return table_report(dict(A4), m, d, party + "对帐单", head, columns, foot)


def period_statement(payables):
    """The period statement of one party (qkhdzdb_s / qdddzdb_s, linked by the statement id)."""
    m, d = "qkhdzdb_s", "qdddzdb_s"
    party = "供应商" if payables else "客户"
    paid = "已付款" if payables else "已收款"
    columns = [
        ("日期", "strdrq", 24, "center"), ("单号", "ddbh", 26, "left"), ("商品名称", "spmc", 34, "left"),
        ("规格", "xhgg", 24, "left"), ("单位", "dw", 9, "center"), ("数量", "ddsl", 13, "right"),
        ("单价", "dj", 13, "right"), ("金额", "ddje", 16, "right"), (paid, "yfkje", 16, "right"),
        ("欠款", "qkje", 16, "right"), ("余款", "ye", 14, "right"), ("备注", "bzsm", 24, "left"),
    ]
    head = [[(party + "：" + f(m, "khmc"), 0.4), ("联系人：" + f(m, "lxr"), 0.2), ("电话：" + f(m, "lxdh"), 0.2),
             ("制表日期：" + f(m, "drq"), 0.2)],
            [(f(m, "bzsm"), 0.6), ("制表人：" + f(m, "czy"), 0.2), ("编号：" + f(m, "zdjh"), 0.2)]]
    foot = [[("公司地址：" + f(m, "gsdz"), 0.4), ("公司电话：" + f(m, "gsdh"), 0.3), (party + "确认(签章)：", 0.3)]]
    return table_report(dict(A4_LANDSCAPE), m, d, party + "对帐单", head, columns, foot)


STATEMENTS = {
    "sdgdz.rmf": lambda: document_statement(False),
    "sdgdzr.rmf": lambda: document_statement(True),
    "sdgck2w_dz.rmf": lambda: period_statement(False),
    "sdgck2w_dzf.rmf": lambda: period_statement(True),
}


FILES = {
    "sdg.rmf": ("Y", False, False), "sdgr.rmf": ("Y", True, False),
    "sdg3.rmf": ("N", False, False), "sdgr3.rmf": ("N", True, False),
    "sdgk.rmf": ("k", False, False), "sdgrk.rmf": ("k", True, False),
    "sdgk_z.rmf": ("Y", False, True), "sdg3_kz.rmf": ("N", False, True), "sdgk_k.rmf": ("k", False, True),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for file, (paper, inbound, blank) in FILES.items():
        with open(os.path.join(OUT, file), "w", encoding="utf-8") as out:
            json.dump(voucher(paper, inbound, blank), out, ensure_ascii=False, indent=4)
            out.write("\n")
    for file, make in STATEMENTS.items():
        with open(os.path.join(OUT, file), "w", encoding="utf-8") as out:
            json.dump(make(), out, ensure_ascii=False, indent=4)
            out.write("\n")


if __name__ == "__main__":
    main()
