/*
 * Tests ParseMht, which splits a MIME archive into entries carrying content type, charset,
 * location and a decoded body, and whose Html() returns the HTML entry or null. The tests read the
 * help archive shipped with the program, decode a three-part archive with plain, quoted-printable
 * and base64 bodies, and cover a single-part document along with inputs that must be rejected.
 */
#include "services/MhtArchive.h"

#include <gtest/gtest.h>

#include "foundation/Cp932.h"

using services::ParseMht;

TEST(MhtArchive, ReadsTheShippedHelp)
{
    // NEMLO_SHIP_DIR must be defined at build time as the folder that holds help.mht.
    const auto bytes = foundation::ReadFileBytes(std::filesystem::path(NEMLO_SHIP_DIR) / "help.mht");
    ASSERT_TRUE(bytes);
    const auto archive = ParseMht(*bytes);
    ASSERT_TRUE(archive);
    const services::MhtEntry* html = archive->Html();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->Charset, "utf-8");
    EXPECT_EQ(html->ContentLocation, "file:///help.htm");
    EXPECT_EQ(html->Body.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html->Body.find("</html>"), std::string::npos);
    EXPECT_NE(html->Body.find("起床"), std::string::npos);
}

TEST(MhtArchive, DecodesPartsOfEveryEncoding)
{
    // Header names, the type and the Boundary parameter come in mixed case, and parameters
    // continue on tab-indented lines. The parser must therefore fold headers and match names
    // regardless of case.
    const std::string text =
        "MIME-Version: 1.0\n"
        "content-type: Multipart/Related;\n"
        "\ttype=\"text/html\";\n"
        "\tBoundary=b1\n"
        "\n"
        "preamble\n"
        "--b1\n"
        "Content-Type: text/plain\n"
        "\n"
        "first\n"
        "line\n"
        "--b1\n"
        "Content-Type: text/html; charset=\"ISO-8859-1\"\n"
        "Content-Transfer-Encoding: quoted-printable\n"
        "Content-Location: a.htm\n"
        "\n"
        "<p>caf=E9 =\n"
        "soft=3D</p>\n"
        "--b1\n"
        "Content-Type: image/png\n"
        "Content-Transfer-Encoding: BASE64\n"
        "\n"
        "aGVs\n"
        "bG8=\n"
        "--b1--\n"
        "epilogue\n";
    const auto archive = ParseMht(text);
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->Entries.size(), 3u);
    EXPECT_EQ(archive->Entries[0].ContentType, "text/plain");
    // Line ends inside a body come back as CRLF, and the line end before the next boundary is not
    // part of the body.
    EXPECT_EQ(archive->Entries[0].Body, "first\r\nline");
    EXPECT_EQ(archive->Html(), &archive->Entries[1]);
    // The charset comes back lower-cased and without its quotes.
    EXPECT_EQ(archive->Entries[1].Charset, "iso-8859-1");
    EXPECT_EQ(archive->Entries[1].ContentLocation, "a.htm");
    // =E9 becomes the single byte 0xE9, =3D becomes =, and a trailing = joins its line to the
    // next.
    EXPECT_EQ(archive->Entries[1].Body, "<p>caf\xE9 soft=</p>");
    // The two base64 lines decode together into one body.
    EXPECT_EQ(archive->Entries[2].Body, "hello");
}

TEST(MhtArchive, ASinglePartAndBrokenArchives)
{
    // A document with no multipart type parses as a single entry whose body loses its final line
    // end.
    const auto single = ParseMht("Content-Type: text/html\r\n\r\n<p>x</p>\r\n");
    ASSERT_TRUE(single);
    ASSERT_NE(single->Html(), nullptr);
    EXPECT_EQ(single->Html()->Body, "<p>x</p>");

    EXPECT_FALSE(ParseMht(""));
    EXPECT_FALSE(ParseMht("<html>not an archive</html>"));
    EXPECT_FALSE(ParseMht("Content-Type: multipart/related\r\n\r\n--x\r\n"));                   // no boundary
    EXPECT_FALSE(ParseMht("Content-Type: multipart/related; boundary=q\r\n\r\nno parts\r\n"));  // no part
    const auto noHtml = ParseMht("Content-Type: multipart/related; boundary=q\r\n\r\n--q\r\n\r\nplain\r\n--q--\r\n");
    ASSERT_TRUE(noHtml);
    // An archive with parts but no HTML part still parses, and Html() returns null.
    EXPECT_EQ(noHtml->Html(), nullptr);
}
