-- The customer register's lists: countries, the city that stands for abroad, a classification, a
-- price range and a delivery route.
INSERT INTO paises (codPais, pais) VALUES ('1058', 'Brasil'), ('0639', 'Argentina'), ('6076', 'Portugal');
INSERT INTO cidades (codCidade, cidade, uf) VALUES ('9999999', 'EXTERIOR', 'EX');
INSERT INTO classificacao (idClassificacao, descricao, corLetra, corRealce) VALUES (1, 'Cliente Preferencial', 0, 13434828);
INSERT INTO faixa_preco (idFaixaPreco, descricao, percentual) VALUES (1, 'Faixa Padrão', 5);
INSERT INTO rotas (idRota, nome, taxaEntrega) VALUES (1, 'Centro', 8);
