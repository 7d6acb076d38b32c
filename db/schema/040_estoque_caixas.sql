-- Stock locations and cash registers.
CREATE TABLE IF NOT EXISTS estoque (
  idEstoque INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(30) NULL,
  status CHAR(1) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS caixas (
  idCaixa INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(60) NULL,
  tipo CHAR(1) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
