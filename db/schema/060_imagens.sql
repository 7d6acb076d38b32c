-- Pictures of products and product groups, as base64 text of a JPEG, BMP or PNG file.
CREATE TABLE IF NOT EXISTS produtos_imagem (
  idProduto BIGINT NOT NULL PRIMARY KEY,
  base64 LONGTEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grupo_produtos_imagem (
  idGrupoProduto INT NOT NULL PRIMARY KEY,
  base64 LONGTEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
