-- A product sold in two variants, each with its name.
UPDATE produtos SET tipoProd = 7 WHERE idProduto = 6;

INSERT INTO grade (idGrade, idProduto, nome) VALUES
  (1, 6, 'Branca'),
  (2, 6, 'Preta');

INSERT INTO id_contador (tabela, ultimo) VALUES ('grade', 2)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, VALUES(ultimo));
