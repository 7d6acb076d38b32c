-- Documents a movement refers to. idMovimentacao holds the whole 64-bit movement key.
CREATE TABLE IF NOT EXISTS notas_referenciadas (
  idNotasReferenciadas INT NOT NULL PRIMARY KEY,
  idMovimentacao BIGINT NULL,
  tipo INT NULL,
  refNFe VARCHAR(44) NULL,
  cUF INT NULL,
  dtEmissao DATE NULL,
  CNPJ VARCHAR(14) NULL,
  modelo INT NULL,
  serie INT NULL,
  nNF INT NULL,
  nECF INT NULL,
  nCOO INT NULL,
  KEY notas_referenciadas_idMovimentacao (idMovimentacao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
