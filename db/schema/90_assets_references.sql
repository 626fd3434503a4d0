-- Procedures of the asset register and the events that reach the tables of the later
-- subsystems (events, TPM, parts); they are made once every table exists.
--
-- The rows that point to a record are found by table and column name, only in
-- the tables the database has: a database not yet brought up to structure 10
-- lacks some of them (the temporary-location log, the PdM examinations, the
-- TPM tables, a few columns), and these procedures must neither fail there nor
-- keep the structure update from adding them.

SET TERM ^ ;
-- R is 1 when column KOLUMNA of table TABELA exists and a row holds IDD there.
CREATE PROCEDURE ROWS_POINT_TO (TABELA VARCHAR(63), KOLUMNA VARCHAR(63), IDD INTEGER)
RETURNS (R INTEGER)
AS
BEGIN
  R = 0;
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
              WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :KOLUMNA)) THEN
    EXECUTE STATEMENT ('SELECT IIF(EXISTS (SELECT 1 FROM ' || TABELA || ' WHERE ' || KOLUMNA ||
                       ' = ?), 1, 0) FROM RDB$DATABASE') (:IDD) INTO :R;
END^

-- The rows of TABELA whose KOLUMNA holds IDD are deleted (KASUJ 1) or stop
-- pointing to it (KASUJ 0: the column takes NOWA, which may be null); nothing
-- when the database has no such column.
CREATE PROCEDURE UNLINK_ROWS (TABELA VARCHAR(63), KOLUMNA VARCHAR(63), IDD INTEGER, KASUJ SMALLINT,
                              NOWA INTEGER)
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
              WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :KOLUMNA)) THEN
  BEGIN
    IF (KASUJ = 1) THEN
      EXECUTE STATEMENT ('DELETE FROM ' || TABELA || ' WHERE ' || KOLUMNA || ' = ?') (:IDD);
    ELSE
      EXECUTE STATEMENT ('UPDATE ' || TABELA || ' SET ' || KOLUMNA || ' = ? WHERE ' || KOLUMNA || ' = ?')
        (:NOWA, :IDD);
  END
END^

-- R is 1 when a row anywhere points to object IDM: events (EV.ID_M), PdM
-- examinations (EV_PDM.ID_M), TPM cards, comments and improvement proposals
-- (TPM_PM, TPM_PM_CMT, TPM_KAIZEN: M_ID), apparatus, counter readings and
-- temporary-location moves (MASZYNY_AP, MASZYNY_LICZNIKI, MASZYNA_TLLOG:
-- ID_M), index entries and part, tool and file-resource links (MASZYNY_I,
-- CZESCI_LM, TOOLS_L, ZASOBY_LM: IDM), tools installed on it (TOOLS.ZNM_ID),
-- measuring instruments, documents, accidents and risk assessments (PP_KARTA,
-- DOKUMENTY, WYPADKI, ORYZYKA: ID_M), stops planned by production, part
-- issues and projects (EV_PLANP, CZESCI_R, PROJEKTY: ID_M, where the database
-- has them). A table added later that points to objects belongs here, and in
-- DELETE_MASZYNA, too.
CREATE PROCEDURE ID_MASZYNY_IN_USE (IDM INTEGER)
RETURNS (R INTEGER)
AS
DECLARE VARIABLE TABELA VARCHAR(63);
DECLARE VARIABLE KOLUMNA VARCHAR(63);
BEGIN
  R = 0;
  FOR SELECT T, K FROM (
        SELECT 'EV' AS T, 'ID_M' AS K FROM RDB$DATABASE
        UNION ALL SELECT 'EV_PDM', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'TPM_PM', 'M_ID' FROM RDB$DATABASE
        UNION ALL SELECT 'TPM_PM_CMT', 'M_ID' FROM RDB$DATABASE
        UNION ALL SELECT 'TPM_KAIZEN', 'M_ID' FROM RDB$DATABASE
        UNION ALL SELECT 'MASZYNY_AP', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'MASZYNY_LICZNIKI', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'MASZYNA_TLLOG', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'MASZYNY_I', 'IDM' FROM RDB$DATABASE
        UNION ALL SELECT 'CZESCI_LM', 'IDM' FROM RDB$DATABASE
        UNION ALL SELECT 'TOOLS_L', 'IDM' FROM RDB$DATABASE
        UNION ALL SELECT 'ZASOBY_LM', 'IDM' FROM RDB$DATABASE
        UNION ALL SELECT 'TOOLS', 'ZNM_ID' FROM RDB$DATABASE
        UNION ALL SELECT 'PP_KARTA', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'DOKUMENTY', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'WYPADKI', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'ORYZYKA', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'EV_PLANP', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'CZESCI_R', 'ID_M' FROM RDB$DATABASE
        UNION ALL SELECT 'PROJEKTY', 'ID_M' FROM RDB$DATABASE)
      INTO :TABELA, :KOLUMNA DO
  BEGIN
    EXECUTE PROCEDURE ROWS_POINT_TO(:TABELA, :KOLUMNA, :IDM) RETURNING_VALUES :R;
    IF (R <> 0) THEN
    BEGIN
      SUSPEND;
      EXIT;
    END
  END
  SUSPEND;
END^

-- Deletes an event with its task items and change log; the part issues booked
-- on it stay in the store's history, no longer pointing to it.
CREATE PROCEDURE DELETE_EV (IDD INTEGER) AS
BEGIN
  IF (IDD IS NULL OR IDD = 0) THEN
    EXIT;
  DELETE FROM EV_DP WHERE ID_EV = :IDD;
  DELETE FROM EV_LOG WHERE ID_EV = :IDD;
  EXECUTE PROCEDURE UNLINK_ROWS('CZESCI_R', 'ID_EV', :IDD, 0, 0);
  DELETE FROM EV WHERE ID = :IDD;
END^

-- Deletes events with their task items and change log: those of object IDM, the inspection
-- tasks (kind 9) of tool ID_TOOL and the calibration tasks (kind 10) of
-- measuring instrument ID_CARD, whichever is given.
CREATE PROCEDURE DELETE_EV_ROWS_OF (IDM INTEGER, ID_TOOL INTEGER, ID_CARD INTEGER) AS
DECLARE VARIABLE E INTEGER;
BEGIN
  FOR SELECT ID FROM EV
      WHERE (:IDM IS NOT NULL AND ID_M = :IDM)
         OR (:ID_TOOL IS NOT NULL AND MODE = 9 AND ID_T = :ID_TOOL)
         OR (:ID_CARD IS NOT NULL AND MODE = 10 AND ID_OP = :ID_CARD)
      INTO :E DO
    EXECUTE PROCEDURE DELETE_EV(:E);
END^

-- Deletes an object with what is its own: its events and their task items,
-- PdM examinations, TPM cards and comments, apparatus, counter readings,
-- temporary-location moves, stops planned by production, index entries, part,
-- tool and file-resource links and its documents. Records of their own that
-- only name the object (tools installed on it, instruments used at it,
-- accidents, risk assessments, improvement proposals, part issues, projects)
-- stay, no longer pointing to it.
CREATE PROCEDURE DELETE_MASZYNA (IDD INTEGER) AS
BEGIN
  IF (IDD IS NULL OR IDD = 0) THEN
    EXIT;
  EXECUTE PROCEDURE DELETE_EV_ROWS_OF(:IDD, NULL, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('EV_PDM', 'ID_M', :IDD, 1, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('TPM_PM_CMT', 'M_ID', :IDD, 1, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('TPM_PM', 'M_ID', :IDD, 1, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('MASZYNA_TLLOG', 'ID_M', :IDD, 1, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('EV_PLANP', 'ID_M', :IDD, 1, NULL);
  DELETE FROM MASZYNY_AP WHERE ID_M = :IDD;
  DELETE FROM MASZYNY_LICZNIKI WHERE ID_M = :IDD;
  DELETE FROM MASZYNY_I WHERE IDM = :IDD;
  DELETE FROM CZESCI_LM WHERE IDM = :IDD;
  DELETE FROM TOOLS_L WHERE IDM = :IDD;
  DELETE FROM ZASOBY_LM WHERE IDM = :IDD;
  DELETE FROM DOKUMENTY WHERE ID_M = :IDD;
  UPDATE TOOLS SET ZNM = 0, ZNM_ID = 0 WHERE ZNM_ID = :IDD;
  UPDATE PP_KARTA SET ID_M = NULL WHERE ID_M = :IDD;
  UPDATE WYPADKI SET ID_M = NULL WHERE ID_M = :IDD;
  UPDATE ORYZYKA SET ID_M = NULL WHERE ID_M = :IDD;
  EXECUTE PROCEDURE UNLINK_ROWS('TPM_KAIZEN', 'M_ID', :IDD, 0, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('CZESCI_R', 'ID_M', :IDD, 0, 0);
  EXECUTE PROCEDURE UNLINK_ROWS('PROJEKTY', 'ID_M', :IDD, 0, 0);
  DELETE FROM MASZYNY WHERE ID = :IDD;
END^

-- Deletes a measuring instrument with its calibration and check tasks.
CREATE PROCEDURE DELETE_PP_KARTA (IDD INTEGER) AS
BEGIN
  EXECUTE PROCEDURE DELETE_EV_ROWS_OF(NULL, NULL, :IDD);
  DELETE FROM PP_KARTA WHERE ID = :IDD;
END^

-- Deletes a tool with its history, object links and inspection tasks.
CREATE PROCEDURE DELETE_TOOL (IDD INTEGER) AS
BEGIN
  EXECUTE PROCEDURE DELETE_EV_ROWS_OF(NULL, :IDD, NULL);
  DELETE FROM TOOLS_H WHERE ID_N = :IDD;
  DELETE FROM TOOLS_L WHERE IDN = :IDD;
  DELETE FROM TOOLS WHERE ID = :IDD;
END^

-- Deletes a file resource with its keywords and object links; the records
-- that pointed to the file (instruments, tools, TPM buttons of objects, parts,
-- events) no longer do.
CREATE PROCEDURE DELETE_ZASOBY (IDD INTEGER) AS
BEGIN
  DELETE FROM ZASOBY_L WHERE IDZ = :IDD;
  DELETE FROM ZASOBY_LM WHERE IDZ = :IDD;
  EXECUTE PROCEDURE UNLINK_ROWS('PP_KARTA', 'ID_FILE', :IDD, 0, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('MASZYNY', 'TPMF1', :IDD, 0, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('MASZYNY', 'TPMF2', :IDD, 0, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('MASZYNY', 'TPMF3', :IDD, 0, NULL);
  EXECUTE PROCEDURE UNLINK_ROWS('CZESCI', 'FILE_ID', :IDD, 0, 0);
  UPDATE TOOLS SET FL_ID = NULL WHERE FL_ID = :IDD;
  UPDATE EV SET FILE_ID = 0 WHERE FILE_ID = :IDD;
  DELETE FROM ZASOBY WHERE ID = :IDD;
END^
SET TERM ; ^
