-- The named variants of a product and their stock, in one location and per location.
CREATE TABLE IF NOT EXISTS grade (
  idGrade BIGINT NOT NULL PRIMARY KEY,
  idProduto BIGINT NULL,
  nome VARCHAR(30) NULL,
  KEY grade_idProduto (idProduto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS estoque_grade (
  idGrade BIGINT NOT NULL,
  idProduto BIGINT NOT NULL,
  estoque DECIMAL(18,4) NULL,
  PRIMARY KEY (idGrade, idProduto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS estoque_multiplo_grade (
  idGrade BIGINT NOT NULL,
  idProduto BIGINT NOT NULL,
  idEstoque INT NOT NULL,
  estoque DECIMAL(18,4) NULL,
  PRIMARY KEY (idGrade, idProduto, idEstoque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
