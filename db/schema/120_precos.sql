-- Price tables and the prices of the products in them; the rows of one product, ordered by
-- qtde, are also its quantity tiers.
CREATE TABLE IF NOT EXISTS tabela_precos (
  idTabelaPreco INT NOT NULL PRIMARY KEY,
  nome VARCHAR(30) NOT NULL,
  descricao VARCHAR(100) NULL,
  status CHAR(1) NULL,
  comissaoVenda DECIMAL(18,4) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS precos (
  idProduto BIGINT NOT NULL,
  idTabelaPreco INT NOT NULL,
  valVenda DECIMAL(18,4) NULL,
  qtde DECIMAL(18,4) NULL,
  PRIMARY KEY (idProduto, idTabelaPreco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
