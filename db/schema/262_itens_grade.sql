-- The quantity of each named variant of a product (table grade, with the variants' stock) in a
-- movement item.
CREATE TABLE IF NOT EXISTS itens_grade (
  idItensGrade BIGINT NOT NULL PRIMARY KEY,
  idMovimentacaoItem BIGINT NULL,
  idGrade BIGINT NULL,
  qtde INT NULL,
  KEY itens_grade_idMovimentacaoItem (idMovimentacaoItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
