-- Framework tables of the main database.

-- Row 1 holds the database structure number (key1).
CREATE TABLE KP_SYS (
    ID   INTEGER NOT NULL PRIMARY KEY,
    KEY1 INTEGER
);
CREATE GENERATOR GEN_KP_SYS_ID;

SET TERM ^ ;
CREATE TRIGGER KP_SYS_BI FOR KP_SYS ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_KP_SYS_ID, 1);
END^
SET TERM ; ^

INSERT INTO KP_SYS (ID, KEY1) VALUES (1, 10);
SET GENERATOR GEN_KP_SYS_ID TO 1;

-- Database-wide settings: an ini text in row 1, as bytes (UTF-8 with its
-- byte-order mark) that no connection's character set changes.
CREATE TABLE KP_SYSTEM (
    ID  INTEGER NOT NULL PRIMARY KEY,
    INI BLOB SUB_TYPE BINARY
);
CREATE GENERATOR GEN_KP_SYSTEM_ID;

SET TERM ^ ;
CREATE TRIGGER KP_SYSTEM_BI FOR KP_SYSTEM ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_KP_SYSTEM_ID, 1);
END^
SET TERM ; ^

-- Dictionary entries: every dictionary is the rows of one number in TYP. In a
-- two-level dictionary ID_O is the owning entry of the upper list (empty
-- elsewhere); an upper entry that still owns entries cannot be deleted, and the
-- dictionary windows rely on that refusal.
CREATE TABLE KP_DICT (
    ID    INTEGER NOT NULL PRIMARY KEY,
    TYP   INTEGER,
    KOD   VARCHAR(20),
    FRAZA VARCHAR(200),
    UWAGI VARCHAR(500),
    KOLOR INTEGER,
    ID_O  INTEGER,
    CONSTRAINT FK_KP_DICT_ID_O FOREIGN KEY (ID_O) REFERENCES KP_DICT (ID)
);
CREATE INDEX KP_DICT_TYP ON KP_DICT (TYP);
CREATE GENERATOR GEN_KP_DICT_ID;

SET TERM ^ ;
CREATE TRIGGER KP_DICT_BI FOR KP_DICT ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_KP_DICT_ID, 1);
END^
SET TERM ; ^
