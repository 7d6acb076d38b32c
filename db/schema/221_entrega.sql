-- Deliveries of a sale. The station writes only the keys, the sale, the line and its
-- quantity: every other column has a default.
CREATE TABLE IF NOT EXISTS entrega (
  idEntrega BIGINT NOT NULL PRIMARY KEY,
  idVenda BIGINT NOT NULL,
  situacao VARCHAR(1) NULL DEFAULT 'A',
  geracao DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  dtSaida DATE NULL DEFAULT NULL,
  hrSaida TIME NULL DEFAULT NULL,
  dtEntrega DATE NULL DEFAULT NULL,
  hrEntrega TIME NULL DEFAULT NULL,
  idRespEntrega INT NULL DEFAULT NULL,
  respRecebimento VARCHAR(60) NULL DEFAULT NULL,
  motivoRecusa VARCHAR(100) NULL DEFAULT NULL,
  qtdeVolumes INT NULL DEFAULT NULL,
  KEY entrega_venda (idVenda)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS entrega_itens (
  idEntregaItem BIGINT NOT NULL PRIMARY KEY,
  idEntrega BIGINT NOT NULL,
  idItem INT NULL,
  idProduto BIGINT NULL,
  nome VARCHAR(60) NULL,
  un VARCHAR(3) NULL,
  -- The line's own four places: a delivery is exactly what was sold.
  qtde DECIMAL(18,4) NULL,
  qtdeDevolvida DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY entrega_itens_entrega (idEntrega, idItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
