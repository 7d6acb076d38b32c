-- What a CF-e coupon reads besides the product: the approximate tax burden of each NCM code and
-- the default tax codes of a product group per operation ("S" sale), which fill the codes a
-- product lacks.
CREATE TABLE IF NOT EXISTS ncm (
  codNcm VARCHAR(8) NOT NULL PRIMARY KEY,
  pNacional DECIMAL(18,4) NULL,
  pEstadual DECIMAL(18,4) NULL,
  pMunicipal DECIMAL(18,4) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS impostos (
  idgrupoProduto INT NOT NULL,
  operacao CHAR(1) NOT NULL,
  cstICMS VARCHAR(4) NULL,
  cstPIS VARCHAR(4) NULL,
  cstCOFINS VARCHAR(4) NULL,
  cstIPI VARCHAR(4) NULL,
  origem VARCHAR(1) NULL,
  cfopCupom VARCHAR(4) NULL,
  PRIMARY KEY (idgrupoProduto, operacao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
