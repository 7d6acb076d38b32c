-- What the order form reads besides pessoas: the customers' classifications, which colour their
-- rows in the customer list, and the countries of the data module's people query, which "Novo"
-- opens. (The named variants of a product, grade, are in 430_grade.sql.)
CREATE TABLE IF NOT EXISTS classificacao (
  idClassificacao INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(60) NULL,
  corLetra INT NULL,
  corRealce INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS paises (
  codPais VARCHAR(4) NOT NULL PRIMARY KEY,
  pais VARCHAR(60) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
