-- Goods movements, as far as the cash-register close reads them (the pending NFC-e warning).
-- Several parts of the system widen this table, so it is made only when missing and each
-- column is added only when missing.
CREATE TABLE IF NOT EXISTS movimentacao (
  idMovimentacao BIGINT NOT NULL PRIMARY KEY,
  idVenda BIGINT NULL,
  tpNota VARCHAR(4) NULL,
  stMov CHAR(1) NULL,
  dtEmissao DATE NULL,
  hrEmissao TIME NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE movimentacao
  ADD COLUMN IF NOT EXISTS idVenda BIGINT NULL,
  ADD COLUMN IF NOT EXISTS tpNota VARCHAR(4) NULL,
  ADD COLUMN IF NOT EXISTS stMov CHAR(1) NULL,
  ADD COLUMN IF NOT EXISTS dtEmissao DATE NULL,
  ADD COLUMN IF NOT EXISTS hrEmissao TIME NULL;
