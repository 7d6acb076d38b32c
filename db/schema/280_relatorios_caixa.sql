-- What the shift reports read besides the cash book and the accounts: goods returned, pump
-- meter readings and fuellings (fuel-station edition), restaurant tables and tabs, service
-- documents, and the recipient's name on a movement. Other parts of the system share some of
-- these tables, so each is made only when missing and a column is added only when missing.
CREATE TABLE IF NOT EXISTS troca (
  idRegistro BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  idMovOrigem BIGINT NULL,
  dhTroca DATETIME NULL,
  qtde DECIMAL(18,4) NULL,
  valUn DECIMAL(18,4) NULL,
  status CHAR(1) NULL,
  INDEX troca_data (dhTroca)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS encerrantes (
  idRegistro BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  idEntradaOperador INT NULL,
  idBico INT NULL,
  encerranteInicial DECIMAL(18,3) NULL,
  encerranteFinal DECIMAL(18,3) NULL,
  INDEX encerrantes_turno (idEntradaOperador)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS abastecimentos (
  idRegistro BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  idVenda BIGINT NULL,
  idFrentista INT NULL,
  vTotal DECIMAL(18,4) NULL,
  status CHAR(1) NULL,
  INDEX abastecimentos_venda (idVenda)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS qmc (
  idQmc INT NOT NULL PRIMARY KEY,
  codMesaConta VARCHAR(10) NULL,
  tipo INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS servicos (
  idServico INT NOT NULL PRIMARY KEY,
  idVenda BIGINT NULL,
  cancelado CHAR(1) NULL,
  modoServ CHAR(1) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE servicos
  ADD COLUMN IF NOT EXISTS idVenda BIGINT NULL,
  ADD COLUMN IF NOT EXISTS cancelado CHAR(1) NULL,
  ADD COLUMN IF NOT EXISTS modoServ CHAR(1) NULL;

ALTER TABLE movimentacao
  ADD COLUMN IF NOT EXISTS nomePessoa VARCHAR(45) NULL;
