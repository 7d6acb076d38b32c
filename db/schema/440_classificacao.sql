-- Customer classifications: the colours of a customer's rows in the lookup lists.
CREATE TABLE IF NOT EXISTS classificacao (
  idClassificacao INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(60) NULL,
  corLetra INT NULL,
  corRealce INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
