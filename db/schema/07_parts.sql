-- Tables of the spare parts.

-- Parts and materials. ILE is the stock the program keeps; IMIN and IOPT the
-- minimum and optimum stock (0: none), IZP the quantity wanted for ordering;
-- CENA the first price, CENA2 the second; ID_EAN the EAN-13 of the id, BARKOD2
-- a free code printed on the part; ABC the availability class, ABC2 the demand
-- class (0 undetermined, then A/B/C and X/Y/Z); ME consumable, RPI issued
-- through stocktaking; *_ID the firm register's id of a name (0: typed).
CREATE TABLE CZESCI (
    ID           INTEGER NOT NULL PRIMARY KEY,
    M            SMALLINT DEFAULT 0,
    NAZWA        VARCHAR(200),
    SYMBOL       VARCHAR(100),
    OPIS         VARCHAR(400),
    UWAGI        BLOB SUB_TYPE 1 SEGMENT SIZE 80,
    ID_K         INTEGER,
    NOT_USE      SMALLINT DEFAULT 0,
    ILE          DOUBLE PRECISION DEFAULT 0,
    ID_FOTO      INTEGER,
    KR           SMALLINT,
    ID_FOTO2     INTEGER,
    IR1          INTEGER,
    IR2          INTEGER,
    FR1          DOUBLE PRECISION,
    JM           VARCHAR(20) DEFAULT 'szt.',
    IMIN         INTEGER DEFAULT 0,
    IOPT         INTEGER DEFAULT 0,
    IZP          INTEGER DEFAULT 0,
    CENA         DOUBLE PRECISION DEFAULT 0,
    CENA2        DOUBLE PRECISION DEFAULT 0,
    KODZ         VARCHAR(100),
    BARKOD2      VARCHAR(100),
    ID_EAN       VARCHAR(13),
    ABC          SMALLINT DEFAULT 0,
    ABC2         SMALLINT DEFAULT 0,
    ME           SMALLINT DEFAULT 0,
    RPI          SMALLINT DEFAULT 0,
    PRODUCENT    VARCHAR(200),
    PRODUCENT_ID INTEGER DEFAULT 0,
    DOSTAWCA     VARCHAR(200),
    DOSTAWCA_ID  INTEGER DEFAULT 0,
    LOKALIZACJA  VARCHAR(200),
    WWW          VARCHAR(400),
    FILE_ID      INTEGER DEFAULT 0,
    EXID         INTEGER,
    EXID_SAP     VARCHAR(50)
);
CREATE INDEX CZESCI_ID_EAN ON CZESCI (ID_EAN);
-- The register lists by name: read in the index's order, its first rows come
-- without sorting every part first.
CREATE INDEX CZESCI_NAZWA ON CZESCI (NAZWA);
-- The start page counts the parts in use below their minimum or optimum: the
-- stock is compared with columns of its own row, which only an index on the
-- whole condition serves. M_DATA states the condition exactly so.
CREATE INDEX CZESCI_PONIZEJ ON CZESCI
  COMPUTED BY (IIF(NOT_USE = 0 AND ((IMIN > 0 AND ILE < IMIN) OR (IOPT > 0 AND ILE < IOPT)), 1, 0));
CREATE GENERATOR GEN_CZESCI_ID;

SET TERM ^ ;
CREATE TRIGGER CZESCI_BI FOR CZESCI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CZESCI_ID, 1);
END^
SET TERM ; ^

-- Issues of parts out of the store: one row per part and occasion. TYP 0
-- internal issue, 1 event, 2 schedule, 3 stocktaking, 4 project; ILE at the
-- unit price CENA of the time of the issue.
CREATE TABLE CZESCI_R (
    ID       INTEGER NOT NULL PRIMARY KEY,
    TYP      INTEGER DEFAULT 0,
    ID_C     INTEGER,
    ID_M     INTEGER DEFAULT 0,
    ID_EV    INTEGER DEFAULT 0,
    ID_P     INTEGER DEFAULT 0,
    IDO      INTEGER,
    ILE      DOUBLE PRECISION,
    DATA     TIMESTAMP,
    CENA     DOUBLE PRECISION,
    RPODMIOT VARCHAR(400)
);
CREATE INDEX CZESCI_R_ID_EV ON CZESCI_R (ID_EV);
CREATE INDEX CZESCI_R_ID_C ON CZESCI_R (ID_C);
CREATE INDEX CZESCI_R_ID_M ON CZESCI_R (ID_M);
-- The issue lists of a part and of an event read their rows in time order
-- through these: the first screen comes without sorting every issue first.
CREATE INDEX CZESCI_R_ID_C_DATA ON CZESCI_R (ID_C, DATA);
CREATE INDEX CZESCI_R_ID_EV_DATA ON CZESCI_R (ID_EV, DATA);
-- The issue reports read a period's issues, newest first, through this.
CREATE DESCENDING INDEX CZESCI_R_DATA_DESC ON CZESCI_R (DATA);
CREATE GENERATOR GEN_CZESCI_R_ID;

SET TERM ^ ;
CREATE TRIGGER CZESCI_R_BI FOR CZESCI_R ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CZESCI_R_ID, 1);
END^
SET TERM ; ^

-- Stocks and quantities are kept at four decimals however they are written
-- (SET ILE = ILE - :Q included): a sum of doubles leaves no -2.8e-17 behind.
-- Beyond 9e14 a double has no decimals left to round (and ROUND overflows).
SET TERM ^ ;
CREATE TRIGGER CZESCI_ILE FOR CZESCI ACTIVE BEFORE INSERT OR UPDATE POSITION 1 AS
BEGIN
  IF (ABS(NEW.ILE) < 9e14) THEN NEW.ILE = ROUND(NEW.ILE, 4);
END^

CREATE TRIGGER CZESCI_R_ILE FOR CZESCI_R ACTIVE BEFORE INSERT OR UPDATE POSITION 1 AS
BEGIN
  IF (ABS(NEW.ILE) < 9e14) THEN NEW.ILE = ROUND(NEW.ILE, 4);
END^
SET TERM ; ^

-- Change log of the parts register: one row per saved edit of a part, with
-- its stock, thresholds, prices, withdrawal flag and category before (B_) and
-- after (A_); MODE 0 new, 1 edit, 2 clone, 3 delete; CR the part's name.
CREATE TABLE CZESCI_LG (
    ID      INTEGER NOT NULL PRIMARY KEY,
    M       INTEGER DEFAULT 0,
    CZAS    TIMESTAMP,
    MODE    INTEGER,
    ID_U    INTEGER,
    ID_C    INTEGER,
    B_ILE   DOUBLE PRECISION,
    B_IMIN  DOUBLE PRECISION,
    B_IOPT  DOUBLE PRECISION,
    B_CENA  DOUBLE PRECISION,
    B_CENA2 DOUBLE PRECISION,
    B_USE   SMALLINT,
    B_KAT   INTEGER,
    A_ILE   DOUBLE PRECISION,
    A_IMIN  DOUBLE PRECISION,
    A_IOPT  DOUBLE PRECISION,
    A_CENA  DOUBLE PRECISION,
    A_CENA2 DOUBLE PRECISION,
    A_USE   SMALLINT,
    A_KAT   INTEGER,
    CR      VARCHAR(200)
);
CREATE INDEX CZESCI_LG_C ON CZESCI_LG (ID_C);
-- The log view lists the newest operation first: read in this index's order,
-- its first rows come without sorting the whole period first.
CREATE DESCENDING INDEX CZESCI_LG_CZAS_DESC ON CZESCI_LG (CZAS);
CREATE GENERATOR GEN_CZESCI_LG_ID;

SET TERM ^ ;
CREATE TRIGGER CZESCI_LG_BI FOR CZESCI_LG ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CZESCI_LG_ID, 1);
END^
SET TERM ; ^

-- Keywords of a part (dictionary 17).
CREATE TABLE CZESCI_L (
    ID  INTEGER NOT NULL PRIMARY KEY,
    IDC INTEGER,
    IDS INTEGER,
    CONSTRAINT UQ_CZESCI_L UNIQUE (IDC, IDS)
);
CREATE INDEX CZESCI_L_IDS ON CZESCI_L (IDS);
CREATE GENERATOR GEN_CZESCI_L_ID;

SET TERM ^ ;
CREATE TRIGGER CZESCI_L_BI FOR CZESCI_L ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CZESCI_L_ID, 1);
END^
SET TERM ; ^

-- The parts repository: parts set aside by user IDU at CZAS, ILE of them at
-- the unit price CENA of that time. Setting aside does not touch the stock.
CREATE TABLE CZESCI_REPO (
    ID   INTEGER NOT NULL PRIMARY KEY,
    IDC  INTEGER,
    IDU  INTEGER,
    CZAS TIMESTAMP,
    ILE  INTEGER,
    CENA DOUBLE PRECISION
);
CREATE INDEX CZESCI_REPO_IDC ON CZESCI_REPO (IDC);
CREATE GENERATOR GEN_CZESCI_REPO_ID;

SET TERM ^ ;
CREATE TRIGGER CZESCI_REPO_BI FOR CZESCI_REPO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CZESCI_REPO_ID, 1);
END^
SET TERM ; ^

-- Purchase orders. STATUS 0 entered, 1 approved, 2 sent and awaited, 3
-- completed, 4 partly completed, 5 cancelled; a zero date-time is "not set".
-- NR is prefix/counter/year, the counter from PURCHASE_NR.
CREATE TABLE CZESCI_Z (
    ID          INTEGER NOT NULL PRIMARY KEY,
    NR          VARCHAR(100),
    MODE        INTEGER DEFAULT 0,
    ZAM         VARCHAR(2000),
    ZAMP        VARCHAR(2000),
    DOSTAWCA    VARCHAR(2000),
    DOSTAWCA_ID INTEGER DEFAULT 0,
    STATUS      INTEGER DEFAULT 0,
    TADD        TIMESTAMP,
    TPLATN      TIMESTAMP,
    TBEGIN      TIMESTAMP,
    TEND        TIMESTAMP,
    ID_UD       INTEGER,
    ID_UZ       INTEGER DEFAULT 0,
    ZW          SMALLINT DEFAULT 0,
    ZATW        VARCHAR(400),
    FVAT        VARCHAR(200),
    TRANSPORT   VARCHAR(200),
    UWAGID      VARCHAR(4000),
    UWAGIA      VARCHAR(4000),
    SPP         VARCHAR(100),
    WALUTA      VARCHAR(50),
    ID_EAN      VARCHAR(13)
);
CREATE INDEX CZESCI_Z_TADD ON CZESCI_Z (TADD);
-- The register reads the newest orders first through this one: its first
-- screen comes without sorting every order.
CREATE DESCENDING INDEX CZESCI_Z_TADD_DESC ON CZESCI_Z (TADD);
CREATE INDEX CZESCI_Z_STATUS ON CZESCI_Z (STATUS);
CREATE GENERATOR GEN_CZESCI_Z_ID;
CREATE GENERATOR PURCHASE_NR;

SET TERM ^ ;
CREATE TRIGGER CZESCI_Z_BI FOR CZESCI_Z ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CZESCI_Z_ID, 1);
END^
SET TERM ; ^

-- Items of a purchase order, each made from part ID_C.
CREATE TABLE CZESCI_ZP (
    ID     INTEGER NOT NULL PRIMARY KEY,
    ID_Z   INTEGER,
    ID_C   INTEGER,
    NAZWA  VARCHAR(200),
    SYMBOL VARCHAR(100),
    KOD    VARCHAR(100),
    ILE    DOUBLE PRECISION DEFAULT 0,
    JM     VARCHAR(20),
    CENA   DOUBLE PRECISION DEFAULT 0,
    UWAGI  VARCHAR(400)
);
CREATE INDEX CZESCI_ZP_ID_Z ON CZESCI_ZP (ID_Z);
CREATE INDEX CZESCI_ZP_ID_C ON CZESCI_ZP (ID_C);
CREATE GENERATOR GEN_CZESCI_ZP_ID;

SET TERM ^ ;
CREATE TRIGGER CZESCI_ZP_BI FOR CZESCI_ZP ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CZESCI_ZP_ID, 1);
END^
SET TERM ; ^

SET TERM ^ ;
CREATE TRIGGER CZESCI_ZP_ILE FOR CZESCI_ZP ACTIVE BEFORE INSERT OR UPDATE POSITION 1 AS
BEGIN
  IF (ABS(NEW.ILE) < 9e14) THEN NEW.ILE = ROUND(NEW.ILE, 4);
END^
SET TERM ; ^

-- Projects and investments. STATUS 0 planned, 1 running, 2 finished, 3
-- suspended, 4 abandoned; below 2 is open. ID_G a group of dictionary 31;
-- WZ 1 when an outside firm (WZ_NAZWA, WZ_ID) does the work.
CREATE TABLE PROJEKTY (
    ID       INTEGER NOT NULL PRIMARY KEY,
    M        SMALLINT DEFAULT 0,
    STATUS   INTEGER DEFAULT 0,
    NAZWA    VARCHAR(200),
    KOPIS    VARCHAR(400),
    ID_PO    INTEGER,
    ID_G     INTEGER,
    WZ       SMALLINT DEFAULT 0,
    WZ_NAZWA VARCHAR(200),
    WZ_ID    INTEGER DEFAULT 0,
    CZAS_PR  DATE,
    CZAS_PZ  DATE,
    CZAS_D   DATE,
    CZAS_Z   DATE,
    KOSZT    DOUBLE PRECISION DEFAULT 0,
    GODZZIN  DOUBLE PRECISION DEFAULT 0,
    ID_M     INTEGER DEFAULT 0,
    OPIS     BLOB SUB_TYPE 1 SEGMENT SIZE 80
);
CREATE INDEX PROJEKTY_STATUS ON PROJEKTY (STATUS);
CREATE INDEX PROJEKTY_ID_M ON PROJEKTY (ID_M);
-- The register reads the latest planned start first through this one: its
-- first screen comes without sorting every project with its description.
CREATE DESCENDING INDEX PROJEKTY_CZAS_PR ON PROJEKTY (CZAS_PR);
CREATE GENERATOR GEN_PROJEKTY_ID;

SET TERM ^ ;
CREATE TRIGGER PROJEKTY_BI FOR PROJEKTY ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_PROJEKTY_ID, 1);
END^
SET TERM ; ^

-- The history of a project; STATUS 0 on the entries a status change writes.
CREATE TABLE PROJEKTY_H (
    ID     INTEGER NOT NULL PRIMARY KEY,
    IDP    INTEGER,
    CZAS   TIMESTAMP,
    STATUS INTEGER DEFAULT 0,
    NAZWA  VARCHAR(200),
    OPIS   BLOB SUB_TYPE 1 SEGMENT SIZE 80
);
CREATE INDEX PROJEKTY_H_IDP ON PROJEKTY_H (IDP);
CREATE GENERATOR GEN_PROJEKTY_H_ID;

SET TERM ^ ;
CREATE TRIGGER PROJEKTY_H_BI FOR PROJEKTY_H ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_PROJEKTY_H_ID, 1);
END^
SET TERM ; ^

-- Mini-mail from user ID_N to user ID_O; MODE 0 unread, 1 read. LINK is an
-- event the message is about (0: none), with its kind and its name of then.
CREATE TABLE MMAIL (
    ID        INTEGER NOT NULL PRIMARY KEY,
    CZAS      TIMESTAMP,
    ID_N      INTEGER,
    ID_O      INTEGER,
    BODY      VARCHAR(1000),
    MODE      SMALLINT DEFAULT 0,
    P         INTEGER DEFAULT 0,
    LINK      INTEGER DEFAULT 0,
    LINK_MODE INTEGER DEFAULT 0,
    LINK_NAME VARCHAR(400)
);
CREATE INDEX MMAIL_ID_O ON MMAIL (ID_O, MODE);
CREATE GENERATOR GEN_MMAIL_ID;

SET TERM ^ ;
CREATE TRIGGER MMAIL_BI FOR MMAIL ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_MMAIL_ID, 1);
END^
SET TERM ; ^

-- Forum topics. ICO the topic kind (0 to 5), Z 1 when closed; NOTE the
-- topic's mini-HTML with its comments appended; EVUSE 1 when it is about event
-- EV_ID of kind EVMODE.
CREATE TABLE MFORUM (
    ID     INTEGER NOT NULL PRIMARY KEY,
    ICO    SMALLINT DEFAULT 0,
    ID_G   INTEGER DEFAULT 0,
    ID_U   INTEGER,
    CZAS   TIMESTAMP,
    Z      SMALLINT DEFAULT 0,
    NOTE   BLOB SUB_TYPE 1 SEGMENT SIZE 80,
    EVUSE  SMALLINT DEFAULT 0,
    EVMODE INTEGER DEFAULT 0,
    EV_ID  INTEGER DEFAULT 0
);
CREATE INDEX MFORUM_CZAS ON MFORUM (CZAS);
CREATE GENERATOR GEN_MFORUM_ID;

SET TERM ^ ;
CREATE TRIGGER MFORUM_BI FOR MFORUM ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_MFORUM_ID, 1);
END^
SET TERM ; ^

CREATE EXCEPTION CZESC_W_UZYCIU 'Część ma rozchody lub pozycje zamówień i nie może zostać usunięta; można ją wycofać z użycia';

SET TERM ^ ;
-- Gives the part ID_NEW, just stored as a copy of ID_OLD, the keywords and
-- object links of ID_OLD; the editor has written everything else.
CREATE PROCEDURE KLONUJ_CZESC (ID_OLD INTEGER, ID_NEW INTEGER) AS
BEGIN
  IF (ID_OLD IS NOT DISTINCT FROM ID_NEW) THEN
    EXIT;
  INSERT INTO CZESCI_L (IDC, IDS)
    SELECT :ID_NEW, L.IDS FROM CZESCI_L L
    WHERE L.IDC = :ID_OLD AND NOT EXISTS (SELECT 1 FROM CZESCI_L N WHERE N.IDC = :ID_NEW AND N.IDS = L.IDS);
  INSERT INTO CZESCI_LM (IDC, IDM)
    SELECT :ID_NEW, L.IDM FROM CZESCI_LM L
    WHERE L.IDC = :ID_OLD AND NOT EXISTS (SELECT 1 FROM CZESCI_LM N WHERE N.IDC = :ID_NEW AND N.IDM = L.IDM);
END^

-- Deletes a part with its keywords, object links and repository rows. The
-- store's history keeps its parts: a part that issues or order items name is
-- refused (it can be withdrawn from use instead).
CREATE PROCEDURE DELETE_CZESCI (IDD INTEGER) AS
BEGIN
  IF (EXISTS (SELECT 1 FROM CZESCI_R WHERE ID_C = :IDD) OR
      EXISTS (SELECT 1 FROM CZESCI_ZP WHERE ID_C = :IDD)) THEN
    EXCEPTION CZESC_W_UZYCIU;
  DELETE FROM CZESCI_L WHERE IDC = :IDD;
  DELETE FROM CZESCI_LM WHERE IDC = :IDD;
  DELETE FROM CZESCI_REPO WHERE IDC = :IDD;
  DELETE FROM CZESCI WHERE ID = :IDD;
END^

-- Deletes a purchase order with its items.
CREATE PROCEDURE DELETE_ZAKUPY (IDD INTEGER) AS
BEGIN
  DELETE FROM CZESCI_ZP WHERE ID_Z = :IDD;
  DELETE FROM CZESCI_Z WHERE ID = :IDD;
END^

-- Deletes a project with its history; the parts issued to it stay in the
-- store's history, no longer pointing to it.
CREATE PROCEDURE DELETE_PROJEKT (IDD INTEGER) AS
BEGIN
  DELETE FROM PROJEKTY_H WHERE IDP = :IDD;
  UPDATE CZESCI_R SET ID_P = 0 WHERE ID_P = :IDD;
  DELETE FROM PROJEKTY WHERE ID = :IDD;
END^
SET TERM ; ^

-- The start page's counters, always exactly one row of integers (0 on empty
-- tables, never null; CZ_O a 64-bit sum, the others counts):
--   C_MIN   parts in use (NOT_USE 0) with a minimum (IMIN > 0) and ILE < IMIN;
--   C_MAX   parts in use with an optimum (IOPT > 0) and ILE < IOPT;
--   C_REP   rows of the parts repository;
--   EV_ZA   open failure requests (MODE 3, EX 1, OK 0);
--   EV_ZAE  open operation requests (MODE 3, EX 2, OK 0);
--   EV_A, EV_U, EV_E, EV_O, EV_M  open events (OK 0) of kinds 0, 4, 1, 2, 5;
--   CZ_O    parts awaited: the item quantities of the orders approved (STATUS
--           1) or sent and awaited (STATUS 2).
-- Only the rows counted are read.
CREATE VIEW M_DATA (C_MIN, C_MAX, C_REP, EV_ZA, EV_ZAE, EV_A, EV_U, EV_E, EV_O, EV_M, CZ_O) AS
SELECT P.C_MIN, P.C_MAX, R.C_REP, E.EV_ZA, E.EV_ZAE, E.EV_A, E.EV_U, E.EV_E, E.EV_O, E.EV_M, O.CZ_O
FROM (SELECT CAST(COUNT(IIF(IMIN > 0 AND ILE < IMIN, 1, NULL)) AS INTEGER) AS C_MIN,
             CAST(COUNT(IIF(IOPT > 0 AND ILE < IOPT, 1, NULL)) AS INTEGER) AS C_MAX
      FROM CZESCI WHERE IIF(NOT_USE = 0 AND ((IMIN > 0 AND ILE < IMIN) OR (IOPT > 0 AND ILE < IOPT)), 1, 0) = 1) P
CROSS JOIN (SELECT CAST(COUNT(*) AS INTEGER) AS C_REP FROM CZESCI_REPO) R
CROSS JOIN (SELECT CAST(COUNT(IIF(V.MODE = 3 AND V.EX = 1, 1, NULL)) AS INTEGER) AS EV_ZA,
                   CAST(COUNT(IIF(V.MODE = 3 AND V.EX = 2, 1, NULL)) AS INTEGER) AS EV_ZAE,
                   CAST(COUNT(IIF(V.MODE = 0, 1, NULL)) AS INTEGER) AS EV_A,
                   CAST(COUNT(IIF(V.MODE = 4, 1, NULL)) AS INTEGER) AS EV_U,
                   CAST(COUNT(IIF(V.MODE = 1, 1, NULL)) AS INTEGER) AS EV_E,
                   CAST(COUNT(IIF(V.MODE = 2, 1, NULL)) AS INTEGER) AS EV_O,
                   CAST(COUNT(IIF(V.MODE = 5, 1, NULL)) AS INTEGER) AS EV_M
            FROM EV V WHERE V.OK = 0 AND V.MODE IN (0, 1, 2, 3, 4, 5)) E
CROSS JOIN (SELECT CAST(COALESCE(SUM(I.ILE), 0) AS BIGINT) AS CZ_O
            FROM CZESCI_ZP I JOIN CZESCI_Z Z ON Z.ID = I.ID_Z WHERE Z.STATUS IN (1, 2)) O;
