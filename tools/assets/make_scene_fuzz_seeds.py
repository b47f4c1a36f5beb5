#!/usr/bin/env python3
"""Writes the seed inputs of the scene and atlas fuzzers: the bundle's own demo scene, atlas and
atlas list (run make_ui_atlas.py and make_demo_scene.py first), and small documents that reach
the readers' corners: materials and inheritance, panels, models, tags, odd numbers and flips."""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
CORPUS = os.path.join(ROOT, "libs", "core", "fuzz", "corpus")

SCENE_SEEDS = {
    "materials.xml": """<Scene>
  <Materials><Material name="base"><Color r="255" g="-4" b="900"/><Blend enabled="true" blendFuncDestinationFactor="One"/>
    <Cull enabled="true" face="frontAndBack"/><Depth enabled="true" writeMask="true"/><Shader program="Nothing"/>
    <Light enabled="true" shininess="999"><Ambient r="1"/><Specular g="2"/></Light></Material></Materials>
  <SceneObjects>
    <SceneObject name="a" class=" x  y x " layerFlags="3" visibility="never" parentBoneId="7">
      <Materials>
        <Material parentMaterial="base"><Textures><Texture filename="a.png" wrap="repeat" minFilter="linearMipmapLinear"/>
          <Texture filename="b.png"/><Texture filename="c.png"/><Texture filename="d.png"/><Texture filename="e.png"/></Textures></Material>
        <Material/><Material/><Material/><Material name="fifth"/>
      </Materials>
      <Mesh><Sprite rotate="true" vertexColors="true" normals="true" magFilter="nearest"><Flip u="true" v="true"/>
        <Rectangle minX="3" minY="4" maxX="-5" maxY="1e9"/><Pivot xyx="2" anchor="bottomRight"/><Scale xy="-1"/></Sprite></Mesh>
      <Transformation><Translation xyx="1"/><Scale x="0"/><Rotation x="90" y="45" z="400"/><Skew/></Transformation>
    </SceneObject>
  </SceneObjects>
</Scene>
""",
    "panels_and_clocks.xml": """<Scene><SceneObjects>
  <SceneObject name="p"><Mesh><Panel filename="res/atlases/arrow.png"><Size width="500" height="3"/>
    <Insets left="40" top="-2" right="0" bottom="99"/><Flip v="true"/></Panel>
    <Panel/><ProgressClock filename="res/atlases/badge.png" progress="-3"/>
    <ProgressClock filename="res/atlases/clock.png" progress="1.2" clockwise="true"/></Mesh></SceneObject>
  <SceneObject name="q"><Mesh><ProgressClock filename="missing.png" progress="0.4999"/></Mesh>
    <Behaviour><Child/></Behaviour><SceneObjects><SceneObject/></SceneObjects><Behaviour/></SceneObject>
</SceneObjects></Scene>
""",
    "models_and_imports.xml": """<Scene><SceneObjects>
  <Import filename="res/scenes/demo.xml"/><Import/>
  <SceneObject name="m"><Materials><Material><Textures><Texture filename="res/atlases/button.png"/></Textures></Material></Materials>
    <Mesh><Model filename="model.bin" zSort="backToFront" skinNormals="false"><Bound minX="-5" maxZ="7"/>
      <Animations><Animation filename="a.anim" speed="-1" play="true" startTime="99"/></Animations></Model><Model/></Mesh>
  </SceneObject>
</SceneObjects><Materials><Material name="late"/></Materials></Scene>
""",
}

ATLAS_SEEDS = {
    "zero_size.xml": '<TextureAtlas imagePath="z.png" width="0" height="16"><sprite n="a" w="4" h="4"/></TextureAtlas>\n',
    "odd_numbers.xml": """<TextureAtlas imagePath="odd.png" width="2147483647" height="3">
  <sprite n="huge" x="2147483647" y="-2147483648" w="2147483647" h="1" r="y"/>
  <sprite n="zero" x="0" y="0" w="0" h="0" oX="5" oY="5" oW="0" oH="-7"/>
  <sprite n=".png"/><sprite n="a.png" r="n"/><sprite/><frame n="skipped"/>
</TextureAtlas>
""",
    "list.xml": '<Atlases><Atlas filename="one.xml"/><Atlas/><Other/><Atlas filename="../up.xml"/></Atlases>\n',
}


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as out:
        out.write(text)


def main():
    scenes = os.path.join(CORPUS, "scene_xml")
    atlases = os.path.join(CORPUS, "atlas")
    for name in ("demo.xml", "demo_import.xml"):
        shutil.copyfile(os.path.join(ROOT, "res", "scenes", name), os.path.join(scenes, name))
    shutil.copyfile(os.path.join(ROOT, "res", "atlases", "ui.xml"), os.path.join(atlases, "ui.xml"))
    shutil.copyfile(os.path.join(ROOT, "res", "atlases.xml"), os.path.join(atlases, "atlases.xml"))
    for name, text in SCENE_SEEDS.items():
        write(scenes, name, text)
    for name, text in ATLAS_SEEDS.items():
        write(atlases, name, text)


if __name__ == "__main__":
    main()
