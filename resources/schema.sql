-- Quintara database schema: every table the program reads and writes.
-- Text columns never hold NULL and compare without letter case; numbers are REAL;
-- dates are 'YYYY-MM-DD' text; yes/no flags are 0/1; iid numbers rows in entry order.


-- operators and staff; mm holds a password hash
CREATE TABLE zgxxb (
  py TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zgxm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  mm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  jqx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- customers (bz 客户) and suppliers (bz 供应商)
CREATE TABLE x_khmcb (
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khdz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  pyzjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- goods catalogue, one row per batch
CREATE TABLE x_spmcb (
  spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dj REAL,
  jhdj REAL,
  pyzjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  jx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ph TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  yxrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  pzwj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sccj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  scrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sfxz INTEGER NOT NULL DEFAULT 0,
  iid INTEGER PRIMARY KEY AUTOINCREMENT,
  -- the pinyin order of spmc, then xhgg, as bytes (PinyinSortKey): the goods search lists the
  -- catalogue by it. The program writes it with every name and package size; a row written by
  -- another tool has none (NULL) until the program's next opening fills it in. Last, because a
  -- file made before it gets it appended.
  pypx BLOB
);

-- stock, one row per batch
CREATE TABLE x_jxcb (
  spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  jx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ph TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  yxrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  pzwj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sccj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  scrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sl REAL,
  je REAL,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- manufacturers
CREATE TABLE x_sccjb (
  sccj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  pyzjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- approval numbers
CREATE TABLE x_pzwjb (
  pzwj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- storage and transport conditions
CREATE TABLE x_cytjb (
  cytj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- summary texts of money records
CREATE TABLE x_zyb (
  zymc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- last sales price per customer and batch
CREATE TABLE x_jyb (
  spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sccj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ph TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  pzwj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  yxrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  scrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dj REAL,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- lines of the document being entered; same columns in the same order as x_djmxb
CREATE TABLE x_djmxlsb (
  djh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khzjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khdz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drq TEXT,
  jsr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spzjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dj REAL,
  sl REAL,
  je REAL,
  ylk TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ywy TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sccj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  jx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ph TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zl TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  yxrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  djlx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  jhdj REAL,
  scrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sgdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zdjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drrq TEXT,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- lines of stored documents
CREATE TABLE x_djmxb (
  djh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khzjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khdz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drq TEXT,
  jsr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spzjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dj REAL,
  sl REAL,
  je REAL,
  ylk TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ywy TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sccj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  jx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ph TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zl TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  yxrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  djlx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  jhdj REAL,
  scrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sgdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zdjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drrq TEXT,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- stored document headers
CREATE TABLE x_djhzb (
  djh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khzjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khdz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drq TEXT,
  jsr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zsl REAL,
  zje REAL,
  ylk TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ywy TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  djlx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  yfkje REAL,
  wfkje REAL,
  sgdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sfxz INTEGER NOT NULL DEFAULT 0,
  zdjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drrq TEXT,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- money records: receipts, payments, income, expense
CREATE TABLE x_hkb (
  zddh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sddh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  qkdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zy TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  hkje REAL,
  djrq TEXT,
  czy TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  lxdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- what the program keeps in the file about the file itself, one value per name (csmc): the
-- stamp of the pinyin order the keys in x_spmcb.pypx were made under
CREATE TABLE x_xtcsb (
  csmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  csz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- stock-take records
CREATE TABLE x_ckpdb (
  spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  jx TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ph TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  yxrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  pzwj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  scrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sccj TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  kcsl REAL,
  pdsl REAL,
  yksl REAL,
  bz TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drq TEXT,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- lines of the period statement being built
CREATE TABLE x_cwmxb (
  khbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drq TEXT,
  strdrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  djh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sl REAL,
  dj REAL,
  je REAL,
  yfkje REAL,
  qkje REAL,
  ye REAL,
  bzsm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ksrq TEXT,
  jsrq TEXT,
  pxdrq TEXT,
  zdjh TEXT COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- lines of saved period statements
CREATE TABLE x_cwmxb_bak (
  khbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  drq TEXT,
  strdrq TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  djh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  sl REAL,
  dj REAL,
  je REAL,
  yfkje REAL,
  qkje REAL,
  bzsm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ksrq TEXT,
  jsrq TEXT,
  zdjh TEXT COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- summary of the period statement being built
CREATE TABLE x_cwhzb (
  khbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  lxr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  lxdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  czhm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ksrq TEXT,
  jsrq TEXT,
  sqje REAL,
  bqxsje REAL,
  bqfkje REAL,
  bqjyje REAL,
  dzrq TEXT,
  zdr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zdjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  bzsm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- summaries of saved period statements
CREATE TABLE x_cwhzb_bak (
  khbh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  khmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  lxr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  lxdh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  czhm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  ksrq TEXT,
  jsrq TEXT,
  sqje REAL,
  bqxsje REAL,
  bqfkje REAL,
  bqjyje REAL,
  dzrq TEXT,
  zdr TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  zdjh TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  bzsm TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- print buffer: one row per voucher or statement
CREATE TABLE tb_khb (
  khmc TEXT DEFAULT '' COLLATE NOCASE,
  khdh TEXT DEFAULT '' COLLATE NOCASE,
  khdz TEXT DEFAULT '' COLLATE NOCASE,
  gsmc TEXT DEFAULT '' COLLATE NOCASE,
  jsr TEXT DEFAULT '' COLLATE NOCASE,
  drq TEXT DEFAULT '' COLLATE NOCASE,
  djh TEXT DEFAULT '' COLLATE NOCASE,
  gsdh TEXT DEFAULT '' COLLATE NOCASE,
  gsdz TEXT DEFAULT '' COLLATE NOCASE,
  ylk TEXT DEFAULT '' COLLATE NOCASE,
  ywy TEXT DEFAULT '' COLLATE NOCASE,
  jedx TEXT DEFAULT '' COLLATE NOCASE,
  bz TEXT DEFAULT '' COLLATE NOCASE,
  zdjh TEXT DEFAULT '' COLLATE NOCASE,
  zje TEXT DEFAULT '' COLLATE NOCASE,
  zsl TEXT DEFAULT '' COLLATE NOCASE,
  sgdh TEXT DEFAULT '' COLLATE NOCASE,
  jld TEXT DEFAULT '' COLLATE NOCASE,
  ddbh TEXT DEFAULT '' COLLATE NOCASE,
  khbh TEXT DEFAULT '' COLLATE NOCASE,
  pyzjh TEXT DEFAULT '' COLLATE NOCASE,
  lxr TEXT DEFAULT '' COLLATE NOCASE,
  lxdh TEXT DEFAULT '' COLLATE NOCASE,
  czy TEXT DEFAULT '' COLLATE NOCASE,
  bzsm TEXT DEFAULT '' COLLATE NOCASE,
  htbh TEXT DEFAULT '' COLLATE NOCASE,
  ddzt TEXT DEFAULT '' COLLATE NOCASE,
  ddsl INTEGER,
  ddje INTEGER,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- print buffer: the lines of the vouchers or statements in tb_khb
CREATE TABLE tb_mxb (
  djh TEXT DEFAULT '' COLLATE NOCASE,
  khmc TEXT DEFAULT '' COLLATE NOCASE,
  khzjh TEXT DEFAULT '' COLLATE NOCASE,
  khdh TEXT DEFAULT '' COLLATE NOCASE,
  khdz TEXT DEFAULT '' COLLATE NOCASE,
  jsr TEXT DEFAULT '' COLLATE NOCASE,
  drq TEXT DEFAULT '' COLLATE NOCASE,
  spmc TEXT DEFAULT '' COLLATE NOCASE,
  spzjh TEXT DEFAULT '' COLLATE NOCASE,
  xhgg TEXT DEFAULT '' COLLATE NOCASE,
  dw TEXT DEFAULT '' COLLATE NOCASE,
  dj TEXT DEFAULT '' COLLATE NOCASE,
  sl TEXT DEFAULT '' COLLATE NOCASE,
  je TEXT DEFAULT '' COLLATE NOCASE,
  jedx TEXT DEFAULT '' COLLATE NOCASE,
  ylk TEXT DEFAULT '' COLLATE NOCASE,
  ywy TEXT DEFAULT '' COLLATE NOCASE,
  sccj TEXT DEFAULT '' COLLATE NOCASE,
  jx TEXT DEFAULT '' COLLATE NOCASE,
  ph TEXT DEFAULT '' COLLATE NOCASE,
  scrq TEXT DEFAULT '' COLLATE NOCASE,
  zl TEXT DEFAULT '' COLLATE NOCASE,
  yxrq TEXT DEFAULT '' COLLATE NOCASE,
  zdjh TEXT DEFAULT '' COLLATE NOCASE,
  ixh INTEGER,
  strdrq TEXT DEFAULT '' COLLATE NOCASE,
  ddbh TEXT DEFAULT '' COLLATE NOCASE,
  khbh TEXT DEFAULT '' COLLATE NOCASE,
  ddsl TEXT DEFAULT '' COLLATE NOCASE,
  ddje TEXT DEFAULT '' COLLATE NOCASE,
  bzsm TEXT DEFAULT '' COLLATE NOCASE,
  yfkje REAL,
  qkje REAL,
  ye REAL,
  iid INTEGER PRIMARY KEY AUTOINCREMENT
);

-- A name or package size changed by another tool (the sqlcipher shell) would keep the pinyin key
-- of the old texts: the key is cleared instead, and the program's next opening makes it again.
-- The program writes the texts and their key in one statement, or the key right after the texts.
CREATE TRIGGER tr_spmcb_pypx AFTER UPDATE OF spmc, xhgg ON x_spmcb
WHEN NEW.pypx IS OLD.pypx AND (NEW.spmc IS NOT OLD.spmc OR NEW.xhgg IS NOT OLD.xhgg)
BEGIN
  UPDATE x_spmcb SET pypx = NULL WHERE iid = NEW.iid;
END;

-- Indexes for the frequent lookups: document numbers, dates, parties and the goods key. Every
-- index is paid for on each save, on each clearing and in the file's size; the set is kept to
-- what the program's own statements read (a year of lines without its indexes is about 290 MB,
-- the indexes below add about 40% to it). The year's totals and analyses read the lines
-- themselves in the period's date order.
CREATE INDEX ix_zgxxb_py ON zgxxb(py);
CREATE INDEX ix_khmcb_khmc ON x_khmcb(khmc, bz);
CREATE INDEX ix_khmcb_pyzjh ON x_khmcb(pyzjh);
-- A batch is found by its key through name, package size and batch number: the rest of the key
-- is tested on the one row they leave.
CREATE INDEX ix_spmcb_key ON x_spmcb(spmc, xhgg, ph);
CREATE INDEX ix_spmcb_spbh ON x_spmcb(spbh);
CREATE INDEX ix_spmcb_dw ON x_spmcb(dw);
-- The goods search lists the catalogue in one of three orders, cut to its first rows: walking
-- one of these indexes (in row id order within equal values) stops at the cut instead of
-- sorting every match. The name order, the one the pickers open in, holds every column the
-- search tests, so a rare text reads that index alone; the other two read each row they pass.
-- The name order is the stored pinyin key under the plain binary order: no index may need the
-- program's own collation or functions, or other tools could no longer write the table.
CREATE INDEX ix_spmcb_search_name ON x_spmcb(pypx, iid, spmc, xhgg, pyzjh, ph, spbh);
CREATE INDEX ix_spmcb_search_expiry ON x_spmcb(yxrq);
CREATE INDEX ix_spmcb_search_batch ON x_spmcb(ph);
CREATE INDEX ix_jxcb_key ON x_jxcb(spmc, xhgg, ph);
CREATE INDEX ix_sccjb_sccj ON x_sccjb(sccj);
CREATE INDEX ix_jyb_key ON x_jyb(khmc, spmc, xhgg, ph, yxrq, pzwj, sccj, scrq);
-- Lines: a document by its number; a period by date (line queries, clearing); a party by name
-- or initials (statements, reconciliation, the party filters).
CREATE INDEX ix_djmxb_djh ON x_djmxb(djh);
CREATE INDEX ix_djmxb_drq ON x_djmxb(drq);
CREATE INDEX ix_djmxb_khmc ON x_djmxb(khmc);
CREATE INDEX ix_djmxb_khzjh ON x_djmxb(khzjh);
CREATE INDEX ix_djhzb_djh ON x_djhzb(djh);
CREATE INDEX ix_djhzb_drq ON x_djhzb(drq);
CREATE INDEX ix_djhzb_khmc ON x_djhzb(khmc);
CREATE INDEX ix_djhzb_khzjh ON x_djhzb(khzjh);
CREATE INDEX ix_hkb_zddh ON x_hkb(zddh);
CREATE INDEX ix_hkb_djrq ON x_hkb(djrq);
CREATE INDEX ix_hkb_khmc ON x_hkb(khmc);
CREATE INDEX ix_hkb_qkdh ON x_hkb(qkdh);
