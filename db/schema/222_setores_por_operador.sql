-- The sectors of an operator and what the operator may release there (1 = may release).
CREATE TABLE IF NOT EXISTS setores_por_operador (
  idOperador INT NOT NULL,
  idPessoa INT NOT NULL DEFAULT 0,
  liberaCliente TINYINT NULL DEFAULT 0,
  liberaDesconto TINYINT NULL DEFAULT 0,
  PRIMARY KEY (idOperador, idPessoa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
