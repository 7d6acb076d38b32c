-- What the customer register edits besides pessoas: countries, classifications, the price ranges
-- of monthly customers and the pictures of a person.
CREATE TABLE IF NOT EXISTS paises (
  codPais VARCHAR(4) NOT NULL PRIMARY KEY,
  pais VARCHAR(60) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS classificacao (
  idClassificacao INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(60) NULL,
  corLetra INT NULL,
  corRealce INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS faixa_preco (
  idFaixaPreco INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(60) NULL,
  percentual DECIMAL(18,4) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS pessoas_imagem (
  idPessoa INT NOT NULL,
  nome VARCHAR(50) NOT NULL,
  base64 LONGTEXT NULL,
  PRIMARY KEY (idPessoa, nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
