-- What the stock level at a date reads of the goods movements. The movement tables are widened
-- by the movement scripts too: each script creates what is missing and adds its own columns.
CREATE TABLE IF NOT EXISTS movimentacao (
  idMovimentacao BIGINT NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE movimentacao
  ADD COLUMN IF NOT EXISTS stMov CHAR(1) NULL,
  ADD COLUMN IF NOT EXISTS modoMov VARCHAR(1) NULL,
  ADD COLUMN IF NOT EXISTS dtMovimentacao DATE NULL,
  ADD COLUMN IF NOT EXISTS hrMovimentacao TIME NULL,
  ADD COLUMN IF NOT EXISTS hrEmissao TIME NULL;

CREATE TABLE IF NOT EXISTS itens (
  idMovimentacaoItem BIGINT NOT NULL PRIMARY KEY,
  idMovimentacao BIGINT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE itens
  ADD COLUMN IF NOT EXISTS idProduto BIGINT NULL,
  ADD COLUMN IF NOT EXISTS qtde DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS cancelado CHAR(1) NULL,
  ADD COLUMN IF NOT EXISTS codCfop VARCHAR(4) NULL,
  ADD INDEX IF NOT EXISTS itens_idMovimentacao (idMovimentacao),
  ADD INDEX IF NOT EXISTS itens_idProduto (idProduto);

-- Components consumed by movements.
CREATE TABLE IF NOT EXISTS itens_composicao (
  idRegistro BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  idProduto BIGINT NULL,
  qtde DECIMAL(18,4) NULL,
  idMovimentacao BIGINT NULL,
  KEY itens_composicao_idProduto (idProduto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- CFOP codes; the stock level at a date counts the lines of a CFOP whose estoque is 0, and of
-- lines without a known CFOP.
CREATE TABLE IF NOT EXISTS cfops (
  codCfop VARCHAR(4) NOT NULL PRIMARY KEY,
  estoque INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
