-- Payment types: cash, the two cards, boleto and PIX (the sale plans name 01 and 15).
INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao, parcelado, tPag, tpPix, chavePix) VALUES
  (1, '01', 'Dinheiro', 'N', '1', '', ''),
  (2, '03', 'Cartão de Crédito', 'S', '3', '', ''),
  (3, '04', 'Cartão de Débito', 'N', '4', '', ''),
  (4, '15', 'Boleto Bancário', 'S', '15', '', ''),
  (5, '17', 'PIX', 'N', '17', 'CNPJ', '12345678000195');

INSERT INTO id_contador (tabela, ultimo) VALUES ('tipo_pg', 5)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, 5);
