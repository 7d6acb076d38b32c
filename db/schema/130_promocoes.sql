-- Promotions: a date range, a daily window and the weekdays they hold on, with their products.
CREATE TABLE IF NOT EXISTS promocao (
  idPromocao INT NOT NULL PRIMARY KEY,
  dtInicio DATE NULL,
  dtFIm DATE NULL,
  hrInicio TIME NULL,
  hrFim TIME NULL,
  domingo CHAR(1) NULL,
  segunda CHAR(1) NULL,
  terca CHAR(1) NULL,
  quarta CHAR(1) NULL,
  quinta CHAR(1) NULL,
  sexta CHAR(1) NULL,
  sabado CHAR(1) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS promocao_itens (
  idPromocao INT NOT NULL,
  idProduto BIGINT NOT NULL,
  valVenda DECIMAL(18,4) NULL,
  PRIMARY KEY (idPromocao, idProduto),
  KEY promocao_itens_idProduto (idProduto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
