-- Stock per product (one location) and per product and location, the products' extra bar codes
-- and the components of kits and composite products.
CREATE TABLE IF NOT EXISTS produtos_estoque (
  idProduto BIGINT NOT NULL PRIMARY KEY,
  estoque DECIMAL(18,4) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS estoque_multiplo (
  idProduto BIGINT NOT NULL,
  idEstoque INT NOT NULL,
  estoque DECIMAL(18,4) NULL,
  PRIMARY KEY (idProduto, idEstoque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS produtos_barras (
  idProduto BIGINT NOT NULL,
  codBarras VARCHAR(14) NOT NULL,
  PRIMARY KEY (idProduto, codBarras),
  KEY produtos_barras_codBarras (codBarras)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS composicao (
  idComposto BIGINT NOT NULL,
  idComponente BIGINT NOT NULL,
  qtde DECIMAL(18,4) NULL,
  PRIMARY KEY (idComposto, idComponente)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
