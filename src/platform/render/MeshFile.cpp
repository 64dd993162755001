/*
 * Turns mesh text into a Mesh and back. Parse walks the text line by line, cuts each line into
 * words and collects the vertex and triangle data in plain arrays. It builds the mesh only after
 * the last line, so a fault leaves nothing half made. Load reads a whole file, hands it to Parse
 * and logs the error that Parse only returns. Write puts the vertices before the triangles,
 * because Parse accepts a triangle only below the vertices it uses.
 */
#include "platform/render/MeshFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"

namespace platform::MeshFile {
namespace {

// The words are views into aLine, not copies, so they last only as long as the text behind it. A
// run of blanks counts as one separator, and a blank line gives an empty list.
std::vector<std::string_view> Words(std::string_view aLine) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < aLine.size()) {
        while (at < aLine.size() && (aLine[at] == ' ' || aLine[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < aLine.size() && aLine[at] != ' ' && aLine[at] != '\t') ++at;
        if (at > start) words.push_back(aLine.substr(start, at - start));
    }
    return words;
}

// The whole word must be used up, so "1.5x" fails although from_chars reads 1.5 from it. The
// isfinite test turns away "inf" and "nan", which from_chars accepts.
bool ToFloat(std::string_view aWord, float& aValue) {
    const auto result = std::from_chars(aWord.data(), aWord.data() + aWord.size(), aValue);
    return result.ec == std::errc() && result.ptr == aWord.data() + aWord.size() && std::isfinite(aValue);
}

// from_chars takes no minus sign for an unsigned type, so "-1" fails. "1.5" stops at the point and
// fails the end test; a number too large for 32 bits sets ec.
bool ToIndex(std::string_view aWord, std::uint32_t& aValue) {
    const auto result = std::from_chars(aWord.data(), aWord.data() + aWord.size(), aValue);
    return result.ec == std::errc() && result.ptr == aWord.data() + aWord.size();
}

}  // namespace

MeshFileResult Parse(std::string_view aText, const std::string& aName) {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    int richest = 3;  // the most numbers any vertex had: 3, 6, 8, 11 or 12
    bool sawHeader = false;
    int lineNumber = 0;
    const auto fault = [&](const std::string& aWhat) {
        return MeshFileResult{nullptr, aName + ":" + std::to_string(lineNumber) + ": " + aWhat};
    };
    std::size_t at = 0;
    while (at <= aText.size()) {
        std::size_t end = aText.find('\n', at);
        if (end == std::string_view::npos) end = aText.size();
        std::string_view line = aText.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // CRLF files leave a carriage return here, which Words would keep as part of the last
        // word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            if (end == aText.size()) break;
            continue;
        }
        if (!sawHeader) {
            if (words.size() != 2 || words[0] != "mesh")
                return fault("expected \"mesh 1\" as the first record");
            if (words[1] != "1") return fault("unknown mesh format version " + std::string(words[1]));
            sawHeader = true;
        } else if (words[0] == "v") {
            const std::size_t count = words.size() - 1;
            if (count != 3 && count != 6 && count != 8 && count != 11 && count != 12) {
                return fault("a vertex has 3, 6, 8, 11 or 12 numbers, not " + std::to_string(count));
            }
            // What a line leaves out keeps these defaults, among them opaque white: with 11
            // numbers values[11] stays 1, so the alpha is full.
            float values[12] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
            for (std::size_t i = 0; i < count; ++i) {
                if (!ToFloat(words[i + 1], values[i]))
                    return fault("not a number: " + std::string(words[i + 1]));
            }
            richest = std::max(richest, static_cast<int>(count));
            positions.push_back({values[0], values[1], values[2]});
            normals.push_back({values[3], values[4], values[5]});
            uv.push_back({values[6], values[7]});
            colors.push_back({values[8], values[9], values[10], values[11]});
        } else if (words[0] == "f") {
            if (words.size() != 4) return fault("a triangle has 3 vertex numbers");
            for (int i = 1; i <= 3; ++i) {
                std::uint32_t index = 0;
                if (!ToIndex(words[static_cast<std::size_t>(i)], index)) {
                    return fault("not a vertex number: " + std::string(words[static_cast<std::size_t>(i)]));
                }
                // Checking here lets the fault name the line, and it leaves SetTriangles below
                // with only whole triangles and valid indices.
                if (index >= positions.size()) {
                    return fault("vertex " + std::to_string(index) + " is not defined above (" +
                                 std::to_string(positions.size()) + " vertices)");
                }
                triangles.push_back(index);
            }
        } else {
            return fault("unknown record \"" + std::string(words[0]) + "\"");
        }
        if (end == aText.size()) break;
    }
    if (!sawHeader) return fault("empty mesh file");
    auto mesh = std::make_shared<Mesh>(aName);
    // The positions go in first because the triangle indices are checked against them;
    // RecalculateNormals comes last because it works from the triangles.
    mesh->SetVertices(std::move(positions));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    if (richest >= 6) {
        mesh->SetNormals(std::move(normals));
    } else {
        mesh->RecalculateNormals();
    }
    return {mesh, {}};
}

MeshFileResult Load(const std::filesystem::path& aPath) {
    std::ifstream file(aPath, std::ios::binary);
    if (!file) {
        MeshFileResult result{nullptr, aPath.string() + ": cannot be read"};
        Log::Warning("[MeshFile] " + result.error);
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    MeshFileResult result = Parse(text.str(), aPath.string());
    if (!result.mesh) Log::Warning("[MeshFile] " + result.error);
    return result;
}

std::string Write(const Mesh& aMesh) {
    std::ostringstream out;
    // Nine significant digits are enough for any finite float to read back as the same value.
    out.precision(9);
    out << "mesh 1\n";
    for (int i = 0; i < aMesh.vertexCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Vector3 p = aMesh.vertices()[k];
        const Vector3 n = aMesh.normals().size() > k ? aMesh.normals()[k] : Vector3();
        const Vector2 t = aMesh.uv().size() > k ? aMesh.uv()[k] : Vector2();
        const Color c = aMesh.colors().size() > k ? aMesh.colors()[k] : Color::White();
        out << "v " << p.x << ' ' << p.y << ' ' << p.z << ' ' << n.x << ' ' << n.y << ' ' << n.z << ' ' << t.x
            << ' ' << t.y << ' ' << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a << '\n';
    }
    // Compares i + 2 with the size, since size() - 2 would wrap round for an empty list.
    for (std::size_t i = 0; i + 2 < aMesh.triangles().size(); i += 3) {
        out << "f " << aMesh.triangles()[i] << ' ' << aMesh.triangles()[i + 1] << ' '
            << aMesh.triangles()[i + 2] << '\n';
    }
    return out.str();
}

}  // namespace platform::MeshFile
