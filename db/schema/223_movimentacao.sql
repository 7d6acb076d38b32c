-- The goods movements as far as a sale reads them (the sale that produced one and its state).
-- Other scripts widen the table: each creates what is missing and adds its own columns.
CREATE TABLE IF NOT EXISTS movimentacao (
  idMovimentacao BIGINT NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE movimentacao
  ADD COLUMN IF NOT EXISTS idVenda BIGINT NULL,
  ADD COLUMN IF NOT EXISTS stMov CHAR(1) NULL,
  ADD INDEX IF NOT EXISTS movimentacao_venda (idVenda);
