-- Customer balance movements and the commission amounts owed to sellers (keys from getId).
CREATE TABLE IF NOT EXISTS diferenca (
  idDiferenca BIGINT NOT NULL PRIMARY KEY,
  idPessoa INT NULL,
  dtBase DATE NULL,
  tipo CHAR(1) NULL,
  vValor DECIMAL(18,4) NULL,
  historico VARCHAR(100) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS comissoes (
  idComissao BIGINT NOT NULL PRIMARY KEY,
  idVendedor INT NULL,
  idConta BIGINT NULL,
  dtBase DATE NULL,
  dtFechamento DATE NULL,
  tipo CHAR(1) NULL,
  status CHAR(1) NULL,
  vValor DECIMAL(18,4) NULL,
  historico VARCHAR(100) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
