-- The text search of the dashboard and of the ledger's "Localizar": for each searched table, a full-text
-- index (trigram, so any three characters find the texts that contain them, letter case ignored) over a
-- copy of the searched columns with their accents taken off ("João" is kept as "Joao"). The row of the
-- index has the rowid of its row. Triggers of stock SQLite keep the copies, so a row written by any
-- SQLite tool is found too (an update that leaves the searched texts alone costs nothing here); each
-- INSERT ... SELECT fills the index of a file that had none.

CREATE VIRTUAL TABLE "Busca_Caixa" USING fts5(historico, tipo, caixa, tokenize = 'trigram');
CREATE TRIGGER "Caixa_busca_insert" AFTER INSERT ON "Caixa"
BEGIN
    INSERT INTO "Busca_Caixa" (rowid, historico, tipo, caixa) VALUES (NEW.rowid, {unaccent:NEW."Histórico"}, {unaccent:NEW."Tipo"}, {unaccent:NEW."Caixa"});
END;
CREATE TRIGGER "Caixa_busca_update" AFTER UPDATE ON "Caixa"
    WHEN OLD.rowid <> NEW.rowid OR OLD."Histórico" IS NOT NEW."Histórico" OR OLD."Tipo" IS NOT NEW."Tipo" OR OLD."Caixa" IS NOT NEW."Caixa"
BEGIN
    DELETE FROM "Busca_Caixa" WHERE rowid = OLD.rowid;
    INSERT INTO "Busca_Caixa" (rowid, historico, tipo, caixa) VALUES (NEW.rowid, {unaccent:NEW."Histórico"}, {unaccent:NEW."Tipo"}, {unaccent:NEW."Caixa"});
END;
CREATE TRIGGER "Caixa_busca_delete" AFTER DELETE ON "Caixa"
BEGIN
    DELETE FROM "Busca_Caixa" WHERE rowid = OLD.rowid;
END;
INSERT INTO "Busca_Caixa" (rowid, historico, tipo, caixa) SELECT rowid, {unaccent:"Histórico"}, {unaccent:"Tipo"}, {unaccent:"Caixa"} FROM "Caixa";

CREATE VIRTUAL TABLE "Busca_Pagar" USING fts5(historico, fornecedor, tipo, tokenize = 'trigram');
CREATE TRIGGER "Pagar_busca_insert" AFTER INSERT ON "Pagar"
BEGIN
    INSERT INTO "Busca_Pagar" (rowid, historico, fornecedor, tipo) VALUES (NEW.rowid, {unaccent:NEW."Histórico"}, {unaccent:NEW."Fornecedor"}, {unaccent:NEW."Tipo"});
END;
CREATE TRIGGER "Pagar_busca_update" AFTER UPDATE ON "Pagar"
    WHEN OLD.rowid <> NEW.rowid OR OLD."Histórico" IS NOT NEW."Histórico" OR OLD."Fornecedor" IS NOT NEW."Fornecedor" OR OLD."Tipo" IS NOT NEW."Tipo"
BEGIN
    DELETE FROM "Busca_Pagar" WHERE rowid = OLD.rowid;
    INSERT INTO "Busca_Pagar" (rowid, historico, fornecedor, tipo) VALUES (NEW.rowid, {unaccent:NEW."Histórico"}, {unaccent:NEW."Fornecedor"}, {unaccent:NEW."Tipo"});
END;
CREATE TRIGGER "Pagar_busca_delete" AFTER DELETE ON "Pagar"
BEGIN
    DELETE FROM "Busca_Pagar" WHERE rowid = OLD.rowid;
END;
INSERT INTO "Busca_Pagar" (rowid, historico, fornecedor, tipo) SELECT rowid, {unaccent:"Histórico"}, {unaccent:"Fornecedor"}, {unaccent:"Tipo"} FROM "Pagar";

CREATE VIRTUAL TABLE "Busca_Receber" USING fts5(historico, fornecedor, tipo, tokenize = 'trigram');
CREATE TRIGGER "Receber_busca_insert" AFTER INSERT ON "Receber"
BEGIN
    INSERT INTO "Busca_Receber" (rowid, historico, fornecedor, tipo) VALUES (NEW.rowid, {unaccent:NEW."Histórico"}, {unaccent:NEW."Fornecedor"}, {unaccent:NEW."Tipo"});
END;
CREATE TRIGGER "Receber_busca_update" AFTER UPDATE ON "Receber"
    WHEN OLD.rowid <> NEW.rowid OR OLD."Histórico" IS NOT NEW."Histórico" OR OLD."Fornecedor" IS NOT NEW."Fornecedor" OR OLD."Tipo" IS NOT NEW."Tipo"
BEGIN
    DELETE FROM "Busca_Receber" WHERE rowid = OLD.rowid;
    INSERT INTO "Busca_Receber" (rowid, historico, fornecedor, tipo) VALUES (NEW.rowid, {unaccent:NEW."Histórico"}, {unaccent:NEW."Fornecedor"}, {unaccent:NEW."Tipo"});
END;
CREATE TRIGGER "Receber_busca_delete" AFTER DELETE ON "Receber"
BEGIN
    DELETE FROM "Busca_Receber" WHERE rowid = OLD.rowid;
END;
INSERT INTO "Busca_Receber" (rowid, historico, fornecedor, tipo) SELECT rowid, {unaccent:"Histórico"}, {unaccent:"Fornecedor"}, {unaccent:"Tipo"} FROM "Receber";

CREATE VIRTUAL TABLE "Busca_Contatos" USING fts5(nome, cidade, tokenize = 'trigram');
CREATE TRIGGER "Contatos_busca_insert" AFTER INSERT ON "Contatos"
BEGIN
    INSERT INTO "Busca_Contatos" (rowid, nome, cidade) VALUES (NEW.rowid, {unaccent:NEW."Nome"}, {unaccent:NEW."Cidade"});
END;
CREATE TRIGGER "Contatos_busca_update" AFTER UPDATE ON "Contatos"
    WHEN OLD.rowid <> NEW.rowid OR OLD."Nome" IS NOT NEW."Nome" OR OLD."Cidade" IS NOT NEW."Cidade"
BEGIN
    DELETE FROM "Busca_Contatos" WHERE rowid = OLD.rowid;
    INSERT INTO "Busca_Contatos" (rowid, nome, cidade) VALUES (NEW.rowid, {unaccent:NEW."Nome"}, {unaccent:NEW."Cidade"});
END;
CREATE TRIGGER "Contatos_busca_delete" AFTER DELETE ON "Contatos"
BEGIN
    DELETE FROM "Busca_Contatos" WHERE rowid = OLD.rowid;
END;
INSERT INTO "Busca_Contatos" (rowid, nome, cidade) SELECT rowid, {unaccent:"Nome"}, {unaccent:"Cidade"} FROM "Contatos";

CREATE VIRTUAL TABLE "Busca_Agenda" USING fts5(compromisso, tokenize = 'trigram');
CREATE TRIGGER "Agenda_busca_insert" AFTER INSERT ON "Agenda"
BEGIN
    INSERT INTO "Busca_Agenda" (rowid, compromisso) VALUES (NEW.rowid, {unaccent:NEW."Compromisso"});
END;
CREATE TRIGGER "Agenda_busca_update" AFTER UPDATE ON "Agenda"
    WHEN OLD.rowid <> NEW.rowid OR OLD."Compromisso" IS NOT NEW."Compromisso"
BEGIN
    DELETE FROM "Busca_Agenda" WHERE rowid = OLD.rowid;
    INSERT INTO "Busca_Agenda" (rowid, compromisso) VALUES (NEW.rowid, {unaccent:NEW."Compromisso"});
END;
CREATE TRIGGER "Agenda_busca_delete" AFTER DELETE ON "Agenda"
BEGIN
    DELETE FROM "Busca_Agenda" WHERE rowid = OLD.rowid;
END;
INSERT INTO "Busca_Agenda" (rowid, compromisso) SELECT rowid, {unaccent:"Compromisso"} FROM "Agenda";
