-- Named variants of a product (size, colour) and the quantity of each variant in a movement item.
CREATE TABLE IF NOT EXISTS grade (
  idGrade BIGINT NOT NULL PRIMARY KEY,
  idProduto BIGINT NULL,
  nome VARCHAR(30) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS itens_grade (
  idItensGrade BIGINT NOT NULL PRIMARY KEY,
  idMovimentacaoItem BIGINT NULL,
  idGrade BIGINT NULL,
  qtde INT NULL,
  KEY itens_grade_idMovimentacaoItem (idMovimentacaoItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
